#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/JsonHelper.h"

namespace fortfire {

// Small JSON save files in the data folder, addressed by a bare name ("UnlockedSkins" is
// UnlockedSkins.json). Writes are atomic, so a crash leaves the old file or the new one.
//
// A file that cannot be read or parsed is moved aside (to <name>.json.damaged-<time>) with a
// warning and the load returns its empty value, so one bad file never stops the game and the
// damaged copy is kept for inspection. A write that fails is reported as a warning and leaves
// the previous file untouched.
//
// The folder is the running engine's data folder, looked up on every call: it follows
// --data-dir and every test's own folder.
class SaveSystem {
 public:
  static constexpr const char* FILES_TYPE = ".json";

  // Records need nlohmann to_json / from_json.
  template <class T>
  static void SaveToJson(const T& record, const std::string& fileName) {
    Write(fileName, nlohmann::json(record).dump());
  }
  template <class T>
  static T TryLoadFromJson(const std::string& fileName) {
    T record{};
    Parse(fileName, [&](const std::string& text) { record = nlohmann::json::parse(text).get<T>(); });
    return record;
  }

  static void SaveString(const std::string& text, const std::string& fileName) { Write(fileName, text); }
  static std::string TryLoadString(const std::string& fileName);

  template <class T>
  static void SaveListToJson(const std::vector<T>& list, const std::string& fileName) {
    Write(fileName, JsonHelper::ToJson(list));
  }
  template <class T>
  static std::vector<T> TryLoadListFromJson(const std::string& fileName) {
    std::vector<T> list;
    Parse(fileName, [&](const std::string& text) { list = JsonHelper::FromJson<T>(text); });
    return list;
  }

  static std::filesystem::path GetPath(const std::string& fileName);

 private:
  static void Write(const std::string& fileName, const std::string& text);
  // The file's text, or nothing when it is absent or was unreadable (then moved aside).
  static std::optional<std::string> Read(const std::string& fileName);
  // Runs `parse` on the file's text; a parse failure moves the file aside.
  template <class Fn>
  static void Parse(const std::string& fileName, Fn&& parse) {
    const std::optional<std::string> text = Read(fileName);
    if (!text) return;
    try {
      parse(*text);
    } catch (const nlohmann::json::exception& e) {
      MoveDamagedAside(fileName, e.what());
    }
  }
  static void MoveDamagedAside(const std::string& fileName, const std::string& reason);
};

}  // namespace fortfire
