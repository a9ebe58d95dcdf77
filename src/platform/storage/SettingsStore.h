#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace SQLite {
class Column;
class Database;
}  // namespace SQLite

namespace platform {

// The persistent key-value store that keeps the player's progress between runs: one row per
// key in `settings.db`, with the type it was written as (int, float or string). Every write is
// committed at once in its own transaction, so a crash loses nothing already set; keys that
// change together are written in one transaction with Batch.
//
// Reading a key that was never written returns the caller's default. Reading a key as another
// type than it was written with converts the value when it says the same thing (the float 8650
// or the text "8650" read as the whole number 8650; any number read as text), else returns the
// default; either way with one warning per key, and the stored value stays as it is. Writing a
// key with another type replaces its value and type.
//
// A settings.db that is not a database, is damaged or is empty (0 bytes, with no write-ahead log
// holding its contents) is renamed to
// settings.db.damaged-<timestamp> with a warning and a fresh database takes its place; the rest
// of the folder is left alone.
//
// When the database cannot be written at all (a read-only folder or file, a database locked by
// another copy of the game, a folder in its place), the store warns once that progress will not
// be saved and goes on in memory from whatever it could still read: the game plays on, and the
// file on disk is left exactly as it was.
class SettingsStore {
 public:
  static constexpr const char* FILE_NAME = "settings.db";

  // Opens (or creates) settings.db in `folder`; never fails (see above). It also finishes the
  // save files of batches committed just before a kill (see WriteFile) and removes the temporary
  // files of writes a kill cut short.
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

  // Runs `changes` as one transaction: the writes inside it reach the disk together or not at
  // all, so a crash never leaves half of them (a purchase and its price counter, a level and
  // the shown level number). Reads inside see the writes made so far. Batches may nest; the
  // outermost one commits. When `changes` throws, none of its writes are kept.
  //   settings.Batch([&] { settings.SetInt("Coins", coins - price); settings.SetInt("UnitBuyNumber", n + 1); });
  void Batch(const std::function<void()>& changes);

  // Writes a save file beside the database. Outside a batch it is an atomic write of its own
  // (AtomicFile::Write). Inside one, the file becomes part of the batch: its contents are
  // flushed to a temporary file and the batch records that it is due; the file is renamed into
  // place once the batch commits, and a run killed after the commit finishes the rename when the
  // store next opens. A batch that throws or never commits leaves the old file. Throws
  // StorageError naming the path when the contents cannot be written.
  void WriteFile(const std::filesystem::path& path, const std::string& contents);

  // Called after each commit reaches the disk (a write outside a batch, or a whole batch with its
  // save files in place): tools
  // that stop the game at write boundaries and tests that count transactions.
  void SetCommitObserver(std::function<void()> observer) { _commitObserver = std::move(observer); }

  // False once the store plays on in memory because the database cannot be written.
  bool SavesProgress() const { return !_inMemory; }
  const std::filesystem::path& DatabasePath() const { return _path; }

 private:
  enum class ValueType { Int = 0, Float = 1, String = 2 };
  struct Stored {
    ValueType type = ValueType::Int;
    long long integer = 0;
    double number = 0;
    std::string text;
  };
  // One change, as applied to the database and kept for replay while a batch is open.
  struct Change {
    enum class Kind { Set, Delete, DeleteAll } kind = Kind::Set;
    std::string key;
    Stored value;
  };
  struct Connection;

  void Open();
  // Renames into place the save files of batches that committed before a kill.
  void FinishPendingFiles();
  void ReplacePendingFiles();
  void Committed();
  // The policy for a damaged database, wherever it is found: moved aside, with a fresh one in its
  // place. False when it cannot be moved: the store then goes on in memory.
  bool ReplaceDamaged(const std::string& reason);
  void MoveDamagedAside(const std::string& reason);
  // From here on every read and write is in memory; `readFile` false: the file is not worth reading.
  void GoOnInMemory(const std::string& reason, bool readFile = true);
  static std::map<std::string, Stored> ReadEverything(SQLite::Database& db);
  std::map<std::string, Stored> ReadFileAsItIs();
  static std::optional<Stored> FromRow(const SQLite::Column& type, const SQLite::Column& value);
  std::optional<Stored> Lookup(const std::string& key) const;
  std::optional<Stored> Read(const std::string& key);
  void Apply(const Change& change);
  void ApplyToDatabase(const Change& change);
  static void ApplyToMemory(std::map<std::string, Stored>& memory, const Change& change);
  // The stored value as the type asked for: converted when it says the same (8650.0 or "8650" as
  // the whole number 8650), with one warning per key; nothing when it cannot be. The stored
  // value itself is never changed by a read.
  std::optional<Stored> Converted(const std::string& key, const Stored& stored, ValueType wanted);
  void WarnUnreadable(const std::string& key);

  std::filesystem::path _path;
  std::unique_ptr<Connection> _connection;
  std::set<std::string> _warnedKeys;
  bool _inMemory = false;
  std::map<std::string, Stored> _memory;  // every key, once in memory
  int _batchDepth = 0;
  std::vector<Change> _batchChanges;  // the open batch's changes, to replay after a fall-back
  std::map<std::string, Stored> _memoryBeforeBatch;  // to undo a batch that throws in memory
  struct PendingFile {
    std::string key;
    std::filesystem::path temporary;
    std::filesystem::path path;
  };
  std::vector<PendingFile> _pendingFiles;  // the open batch's save files
  std::function<void()> _commitObserver;
};

}  // namespace platform
