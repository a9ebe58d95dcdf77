// Settings values. Two kinds of input, chosen by the first byte:
//  - a settings database file as found on disk (any bytes): the store opens it, moving a
//    damaged one aside, and every read gives a value or the default;
//  - a list of writes, reads, deletes and batches, which the store must answer exactly as a
//    plain map of the same writes does, also across closing and opening it again.
#include <map>
#include <optional>
#include <variant>

#include "FuzzSupport.h"
#include "platform/storage/SettingsStore.h"

namespace {

using Value = std::variant<int, float, std::string>;

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    fuzz::QuietLog();
    return fuzz::ScratchFolder("settings");
  }();
  return folder;
}

void Reset() {
  std::filesystem::remove_all(Folder());
  std::filesystem::create_directories(Folder());
}

const char* const kKeys[] = {"Coins", "SoftCurrency", "CurrentLevel", "PlayingLevel", "Saved Unit 1", "", "k\xff"};

void OpenAsFound(fuzz::Input& input) {
  fuzz::WriteFile(Folder() / platform::SettingsStore::FILE_NAME, input.Rest());
  platform::SettingsStore store(Folder());
  for (const char* key : kKeys) {
    static_cast<void>(store.GetInt(key, 7));
    static_cast<void>(store.GetFloat(key, 7));
    static_cast<void>(store.GetString(key, "7"));
  }
  store.SetInt("Coins", 1);
  if (store.GetInt("Coins") != 1) __builtin_trap();
}

void CheckAgainstModel(platform::SettingsStore& store, const std::map<std::string, Value>& model) {
  for (const char* key : kKeys) {
    auto it = model.find(key);
    if (store.HasKey(key) != (it != model.end())) __builtin_trap();
    if (it == model.end()) continue;
    if (auto* i = std::get_if<int>(&it->second); i && store.GetInt(key, -1) != *i) __builtin_trap();
    if (auto* f = std::get_if<float>(&it->second); f && !(store.GetFloat(key, -1) == *f || *f != *f)) __builtin_trap();
    if (auto* s = std::get_if<std::string>(&it->second); s && store.GetString(key, "-") != *s) __builtin_trap();
  }
}

void PlayOperations(fuzz::Input& input) {
  std::map<std::string, Value> model;
  auto store = std::make_unique<platform::SettingsStore>(Folder());
  for (int step = 0; step < 64 && !input.Empty(); ++step) {
    const uint8_t op = input.Byte();
    const std::string key = kKeys[input.Byte() % std::size(kKeys)];
    switch (op % 6) {
      case 0: {
        const int value = static_cast<int>(input.Byte() << 24 | input.Byte() << 16 | input.Byte() << 8 | input.Byte());
        store->SetInt(key, value);
        model[key] = value;
        break;
      }
      case 1: {
        const float value = static_cast<float>(static_cast<int8_t>(input.Byte())) / 4.0f;
        store->SetFloat(key, value);
        model[key] = value;
        break;
      }
      case 2: {
        const std::string value(input.Part().substr(0, 64));
        store->SetString(key, value);
        model[key] = value;
        break;
      }
      case 3:
        store->DeleteKey(key);
        model.erase(key);
        break;
      case 4: {
        // A batch of two writes that throws half the time: all or nothing.
        const bool fails = input.Byte() % 2;
        try {
          store->Batch([&] {
            store->SetInt(key, 11);
            store->SetString("Saved Unit 1", "Batch");
            if (fails) throw std::runtime_error("undone");
          });
          model[key] = 11;
          model["Saved Unit 1"] = std::string("Batch");
        } catch (const std::runtime_error&) {
        }
        break;
      }
      case 5:
        store.reset();
        store = std::make_unique<platform::SettingsStore>(Folder());
        break;
    }
    CheckAgainstModel(*store, model);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 64 * 1024) return -1;
  Reset();
  fuzz::Input input(data, size);
  if (input.Byte() % 4 == 0) OpenAsFound(input);
  else PlayOperations(input);
  return 0;
}
