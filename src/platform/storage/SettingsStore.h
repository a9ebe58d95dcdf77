#pragma once
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace platform {

// The persistent key-value store that keeps the player's progress between runs: one row per
// key in `settings.db`, with the type it was written as (int, float or string). Every write is
// committed at once in its own transaction, so a crash loses nothing already set.
//
// Reading a key that was never written returns the caller's default. Reading a key as another
// type than it was written with also returns the default, with one warning per key. Writing a
// key with another type replaces its value and type.
//
// A settings.db that is not a database or is damaged is renamed to
// settings.db.damaged-<timestamp> with a warning and a fresh database takes its place; the rest
// of the folder is left alone.
class SettingsStore {
 public:
  static constexpr const char* FILE_NAME = "settings.db";

  // Opens (or creates) settings.db in `folder`. Throws StorageError naming the path when no
  // database can be opened there at all (for example, the folder cannot be written).
  explicit SettingsStore(const std::filesystem::path& folder);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0);
  float GetFloat(const std::string& key, float defaultValue = 0.0f);
  std::string GetString(const std::string& key, const std::string& defaultValue = "");

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  bool HasKey(const std::string& key);
  void DeleteKey(const std::string& key);
  void DeleteAll();

  const std::filesystem::path& DatabasePath() const { return _path; }

 private:
  enum class ValueType { Int = 0, Float = 1, String = 2 };
  struct Connection;

  void Open();
  void MoveDamagedAside(const std::string& reason);
  template <class T, class Fn> T Guarded(const std::string& what, const std::string& key, T fallback, Fn&& fn);
  template <class Value> void Write(const std::string& key, ValueType type, const Value& value);
  void WarnTypeMismatch(const std::string& key, int storedType, ValueType wanted);

  std::filesystem::path _path;
  std::unique_ptr<Connection> _connection;
  std::set<std::string> _warnedKeys;
};

}  // namespace platform
