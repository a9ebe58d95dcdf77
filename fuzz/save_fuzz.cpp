// Save files: the input is the text of one of the player's save files (the owned skins, the
// skin worn), read by the game's own user record on a headless engine over the shipped data.
// A file it cannot use is moved aside; the record then starts from the default skins.
#include "FuzzSupport.h"
#include "economy/User.h"
#include "economy/SaveSystem.h"
#include "platform/app/Engine.h"

namespace {

platform::Engine& TheEngine() {
  static platform::Engine* engine = [] {
    fuzz::QuietLog();
    platform::EngineOptions options;
    options.headless = true;
    options.assetsDir = fuzz::ShippedAssets().string();
    options.dataDir = fuzz::ScratchFolder("save").string();
    return new platform::Engine(options);
  }();
  return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 256 * 1024) return -1;
  const std::filesystem::path folder = TheEngine().Options().dataDir;
  fuzz::Input input(data, size);
  const bool skins = input.Byte() % 2 == 0;
  const char* name = skins ? fortfire::User::UNLOCKED_SKINS_FILE_NAME : fortfire::User::CURRENT_SKIN_FILE_NAME;
  fuzz::WriteFile(fortfire::SaveSystem::GetPath(name), input.Rest());
  {
    fortfire::User user;
    const auto& owned = user.UnlockedSkins();
    // Whatever was read, no skin is owned twice.
    for (size_t i = 0; i < owned.size() && i < 64; ++i)
      for (size_t j = i + 1; j < owned.size(); ++j)
        if (owned[i] == owned[j]) __builtin_trap();
    static_cast<void>(user.CurrentSkin());
    static_cast<void>(user.TryUnlockSkin("fuzz-skin"));
  }
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return 0;
}
