/*
 * Keeps typed settings in an SQLite database and carries on in memory when the file cannot be
 * used. Getters go through Read and Converted; setters and deletes build a Change for Apply, which
 * writes to the connection or, after GoOnInMemory, to a map. ReplaceDamaged moves a corrupt file
 * aside and starts a new one. Batch puts changes into one transaction, and save files written
 * inside it are renamed into place only after the commit. Rows recording the renames still owed
 * let the next run finish them.
 */
#include "platform/storage/SettingsStore.h"

#include <sqlite3.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <charconv>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/StorageError.h"

namespace platform {

namespace {

// A save file due to replace its target once its batch commits: the key names the target, the
// value the flushed temporary file.
constexpr const char* PENDING_FILE_PREFIX = "platform.pendingFile:";

// The value column has no declared type, so SQLite keeps the integer, real or text exactly as
// bound; the type column says which one a reader should expect.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// The cases must match the numeric values of ValueType, which are also what the type column
// stores.
const char* TypeName(int type) {
  switch (type) {
    case 0: return "int";
    case 1: return "float";
    case 2: return "string";
    default: return "unknown type";
  }
}

// Codes that mean the file itself is bad, as opposed to the disk or a lock being in the way.
bool IsDamage(const SQLite::Exception& e) {
  // The low byte is the primary result code and higher bits add detail: SQLITE_CORRUPT_VTAB is
  // 267, and 267 & 0xff is 11, SQLITE_CORRUPT.
  const int code = e.getErrorCode() & 0xff;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// While opening, a file whose tables are not ours counts as damaged too.
bool IsDamageWhileOpening(const SQLite::Exception& e) {
  // CREATE TABLE IF NOT EXISTS leaves a foreign "settings" table alone, so preparing our
  // statements against missing columns fails with the generic SQLITE_ERROR.
  return IsDamage(e) || (e.getErrorCode() & 0xff) == SQLITE_ERROR;
}

std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

// A read-only URI for the file that tells SQLite it will not change: no lock or journal files.
std::string ImmutableUri(const std::filesystem::path& path) {
  std::string uri = "file:";
  for (char c : std::filesystem::absolute(path).string()) {
    // In a URI these would begin an escape, the query or the fragment. '#' is 0x23, so "/a#b"
    // becomes "file:/a%23b?immutable=1".
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789abcdef";
      uri += '%';
      uri += hex[(static_cast<unsigned char>(c) >> 4) & 0xf];
      uri += hex[static_cast<unsigned char>(c) & 0xf];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
  std::filesystem::path result = path;
  // Appends to the file name itself; the / operator would add a new path component.
  result += suffix;
  return result;
}

// Leaves a statement ready for its next use (and releases its read lock) whatever happens.
class StatementUse {
 public:
  explicit StatementUse(SQLite::Statement& statement) : _statement(statement) {}
  ~StatementUse() {
    // tryReset reports failure by its return code, which suits a destructor that may run while an
    // exception is passing. Clearing the bindings keeps an old key or value out of the next use.
    _statement.tryReset();
    _statement.clearBindings();
  }
  SQLite::Statement* operator->() { return &_statement; }
  SQLite::Statement& operator*() { return _statement; }

 private:
  SQLite::Statement& _statement;
};

}  // namespace

struct SettingsStore::Connection {
  explicit Connection(const std::filesystem::path& path)
      : db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE),
        select(Setup(db), "SELECT type, value FROM settings WHERE key = ?"),
        upsert(db, "INSERT INTO settings(key, type, value) VALUES(?, ?, ?) "
                   "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"),
        remove(db, "DELETE FROM settings WHERE key = ?"),
        removeAll(db, "DELETE FROM settings") {}

  // Runs before the statements are prepared, so a file that is not a database fails here.
  static SQLite::Database& Setup(SQLite::Database& database) {
    // Waits up to two seconds for another connection's lock before giving up with a busy error.
    database.setBusyTimeout(2000);
    // Write-ahead logging keeps each committed write to one short append; NORMAL sync never
    // loses a commit when the game crashes, only possibly the last ones on a power cut.
    database.exec("PRAGMA journal_mode = WAL");
    database.exec("PRAGMA synchronous = NORMAL");
    // A sound database answers with the single row "ok". Anything else is thrown as
    // SQLITE_CORRUPT, so that Open treats it as damage and not as a passing failure.
    SQLite::Statement check(database, "PRAGMA quick_check");
    if (!check.executeStep() || check.getColumn(0).getString() != "ok")
      throw SQLite::Exception("integrity check failed", SQLITE_CORRUPT);
    database.exec(SCHEMA);
    return database;
  }

  // The order of these members matters. The database opens first, then initialising `select` runs
  // Setup, so the table exists before any statement is compiled. Destruction goes the other way
  // and finalises the statements before the database closes.
  SQLite::Database db;
  SQLite::Statement select;
  SQLite::Statement upsert;
  SQLite::Statement remove;
  SQLite::Statement removeAll;
};

SettingsStore::SettingsStore(const std::filesystem::path& folder) : _path(folder / FILE_NAME) {
  Open();
  // Must come before RemoveLeftovers, which would otherwise delete the very temporary files that
  // the pending rows still need.
  FinishPendingFiles();
  // What is left are the temporary files of writes a kill cut short: never renamed, never owned.
  if (!_inMemory) {
    const int removed = AtomicFile::RemoveLeftovers(folder);
    if (removed > 0) Log::Message("[Settings] removed {0} unfinished save file(s) left by the last run", removed);
  }
}

void SettingsStore::FinishPendingFiles() {
  if (_inMemory || !_connection) return;
  // The rows are gathered first because DeleteKey below writes to the same database and may even
  // replace the connection, which must not happen under a running query.
  std::vector<std::pair<std::string, std::string>> pending;
  try {
    SQLite::Statement rows(_connection->db, "SELECT key, value FROM settings WHERE substr(key, 1, ?) = ?");
    rows.bind(1, static_cast<int>(std::char_traits<char>::length(PENDING_FILE_PREFIX)));
    rows.bind(2, PENDING_FILE_PREFIX);
    while (rows.executeStep())
      if (rows.getColumn(1).isText())
        pending.emplace_back(rows.getColumn(0).getString(), rows.getColumn(1).getString());
  } catch (const SQLite::Exception&) {
    return;
  }
  const size_t prefix = std::char_traits<char>::length(PENDING_FILE_PREFIX);
  for (const auto& [key, temporary] : pending) {
    const std::filesystem::path target = key.substr(prefix);
    std::error_code error;
    // If the temporary file is gone, the rename was already done before the run ended and only its
    // row is left to delete.
    if (std::filesystem::is_regular_file(temporary, error)) {
      try {
        AtomicFile::Replace(temporary, target);
        Log::Message("[Settings] finished saving {0}, interrupted by the last run", target.string());
      } catch (const StorageError& e) {
        Log::Warning("[Settings] {0}", e.what());
      }
    }
    // Also done after a failed Replace: that has removed the temporary file, so there would be
    // nothing to retry.
    DeleteKey(key);
  }
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::Open() {
  _connection.reset();
  // SQLite takes an empty file for a new database and would start over without a word. Empty
  // with no write-ahead log beside it (where a run killed mid-game keeps everything) means the
  // file was cut to nothing, by a full disk or a tool: say so and keep it for inspection.
  std::error_code error;
  if (std::filesystem::is_regular_file(_path, error) && std::filesystem::file_size(_path, error) == 0 && !error) {
    const std::filesystem::path wal = WithSuffix(_path, "-wal");
    std::error_code walError;
    const bool walHoldsData = std::filesystem::is_regular_file(wal, walError) &&
                              std::filesystem::file_size(wal, walError) > 0 && !walError;
    if (!walHoldsData) {
      ReplaceDamaged("the file is empty (0 bytes): the progress it held is gone; save files beside it are kept");
      return;
    }
  }
  try {
    _connection = std::make_unique<Connection>(_path);
  } catch (const SQLite::Exception& e) {
    _connection.reset();
    // Only damage justifies a new file. For a lock, missing permission or a full disk the existing
    // file stays where it is and its values are read into memory.
    if (IsDamageWhileOpening(e)) {
      ReplaceDamaged(e.what());
    } else {
      GoOnInMemory(e.what());
    }
  }
}

// Returns false only when the damaged file could not be moved away. True does not promise a
// connection: if the fresh database cannot be created the store is in memory, so callers look at
// _inMemory as well.
bool SettingsStore::ReplaceDamaged(const std::string& reason) {
  try {
    MoveDamagedAside(reason);
  } catch (const StorageError& failure) {
    GoOnInMemory(failure.what(), false);  // a damaged file has nothing worth reading
    return false;
  }
  try {
    _connection = std::make_unique<Connection>(_path);
  } catch (const SQLite::Exception& e) {
    _connection.reset();
    GoOnInMemory(std::string("cannot create a fresh settings database: ") + e.what());
  }
  return true;
}

void SettingsStore::MoveDamagedAside(const std::string& reason) {
  // The connection has to close before the rename, or it would go on using the moved file.
  _connection.reset();
  const std::filesystem::path base = WithSuffix(_path, ".damaged-" + Timestamp());
  std::filesystem::path target = base;
  // Timestamps are exact to the second, so a second damaged file within the same second gets "-1",
  // the next "-2".
  for (int n = 1; std::filesystem::exists(target); ++n) target = WithSuffix(base, "-" + std::to_string(n));

  std::error_code error;
  std::filesystem::rename(_path, target, error);
  if (error) throw StorageError(_path, "is damaged (" + reason + ") and cannot be moved aside: " + error.message());
  // The write-ahead log belongs to the damaged file and must not be replayed into the new one.
  if (std::filesystem::exists(WithSuffix(_path, "-wal")))
    std::filesystem::rename(WithSuffix(_path, "-wal"), WithSuffix(target, "-wal"), error);
  // The -shm file is only an index of the write-ahead log, which SQLite rebuilds when it needs
  // one.
  std::filesystem::remove(WithSuffix(_path, "-shm"), error);
  Log::Warning("[Settings] {0} is damaged ({1}); moved it to {2} and started a fresh settings database",
               _path.string(), reason, target.string());
}

std::map<std::string, SettingsStore::Stored> SettingsStore::ReadEverything(SQLite::Database& db) {
  std::map<std::string, Stored> all;
  SQLite::Statement rows(db, "SELECT key, type, value FROM settings");
  while (rows.executeStep()) {
    // Rows whose value does not fit their type are left out, so in memory their keys read as
    // absent.
    if (auto stored = FromRow(rows.getColumn(1), rows.getColumn(2)))
      all.emplace(rows.getColumn(0).getString(), std::move(*stored));
  }
  return all;
}

// What a store that cannot write can still read: the file as it is, without touching it (no
// journal, no lock files, which a read-only folder could not hold anyway).
std::map<std::string, SettingsStore::Stored> SettingsStore::ReadFileAsItIs() {
  std::error_code error;
  if (!std::filesystem::is_regular_file(_path, error)) return {};
  try {
    // A normal read-only open comes first because it takes in the write-ahead log. The immutable
    // open below ignores that log and may miss the latest commits, so it is the last resort.
    SQLite::Database db(_path.string(), SQLite::OPEN_READONLY);
    db.setBusyTimeout(500);
    return ReadEverything(db);
  } catch (const SQLite::Exception&) {
  }
  try {
    SQLite::Database db(ImmutableUri(_path), SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    return ReadEverything(db);
  } catch (const SQLite::Exception&) {
  }
  return {};
}

void SettingsStore::GoOnInMemory(const std::string& reason, bool readFile) {
  // The first failure decides; later calls must not overwrite changes already made in memory.
  if (_inMemory) return;
  std::map<std::string, Stored> committed;
  bool read = false;
  if (_connection) {
    // An open batch is undone here and replayed below, so memory starts from what was committed.
    if (_batchDepth > 0) _connection->db.tryExec("ROLLBACK");
    try {
      committed = ReadEverything(_connection->db);
      read = true;
    } catch (const SQLite::Exception&) {
    }
    _connection.reset();
  }
  // Reached without data when there was no connection or reading through it failed. Callers pass
  // false for `readFile` when the file is known to be damaged.
  if (!read && readFile) committed = ReadFileAsItIs();
  _inMemory = true;
  _memory = std::move(committed);
  if (_batchDepth > 0) {
    // The snapshot is taken before the replay. If 5 was committed and the open batch has set 8,
    // the snapshot holds 5 and memory 8, so a throw later in the batch can still bring back 5.
    _memoryBeforeBatch = _memory;
    for (const Change& change : _batchChanges) ApplyToMemory(_memory, change);
  }
  Log::Warning("[Settings] Progress will not be saved: {0} cannot be written ({1}); the game goes on with the "
               "settings in memory",
               _path.string(), reason);
}

// Checks that the type column and the value's actual storage agree, and gives nothing when they do
// not or when the type is unknown.
std::optional<SettingsStore::Stored> SettingsStore::FromRow(const SQLite::Column& type, const SQLite::Column& value) {
  Stored stored;
  switch (type.getInt()) {
    case static_cast<int>(ValueType::Int):
      if (!value.isInteger()) return std::nullopt;
      stored.type = ValueType::Int;
      stored.integer = value.getInt64();
      break;
    case static_cast<int>(ValueType::Float):
      // A whole number passes as a float, 3 becoming 3.0; the Int case does not accept a real in
      // return.
      if (!value.isFloat() && !value.isInteger()) return std::nullopt;
      stored.type = ValueType::Float;
      stored.number = value.getDouble();
      break;
    case static_cast<int>(ValueType::String):
      if (!value.isText()) return std::nullopt;
      stored.type = ValueType::String;
      stored.text = value.getString();
      break;
    default: return std::nullopt;
  }
  return stored;
}

std::optional<SettingsStore::Stored> SettingsStore::Lookup(const std::string& key) const {
  auto it = _memory.find(key);
  if (it == _memory.end()) return std::nullopt;
  return it->second;
}

std::optional<SettingsStore::Stored> SettingsStore::Read(const std::string& key) {
  // Two attempts at most: when the first finds damage, the second queries the fresh database.
  // Other errors switch to memory, which ends the loop, and the answer comes from the map.
  for (int attempt = 0; attempt < 2 && !_inMemory; ++attempt) {
    try {
      if (!_connection) Open();
      if (_inMemory) break;
      // Lives inside the try so that it resets the statement before the catch block runs, since
      // the handlers there may destroy the connection it belongs to.
      StatementUse select(_connection->select);
      select->bind(1, key);
      if (!select->executeStep()) return std::nullopt;
      auto stored = FromRow(select->getColumn(0), select->getColumn(1));
      if (!stored) WarnUnreadable(key);
      return stored;
    } catch (const SQLite::Exception& e) {
      // Inside a batch the file is not replaced here, because the open transaction would go with
      // it. GoOnInMemory replays the batch's changes instead.
      if (attempt == 0 && IsDamage(e) && _batchDepth == 0) {
        if (!ReplaceDamaged(e.what())) break;
        continue;
      }
      GoOnInMemory(std::string("reading '") + key + "' failed: " + e.what());
    }
  }
  return Lookup(key);
}

void SettingsStore::Apply(const Change& change) {
  // Remembered because a fallback during this call may already have applied the change. In a
  // batch, GoOnInMemory replays _batchChanges with this change included, so the last line must not
  // apply it again.
  const bool wasInMemory = _inMemory;
  if (change.kind == Change::Kind::DeleteAll) {
    _warnedKeys.clear();
  } else {
    // The key is about to hold a new value, so a problem with that one deserves its own warning.
    _warnedKeys.erase(change.key);
  }
  // Recorded before the write is tried, so that a replay after a failure includes this change too.
  if (_batchDepth > 0) _batchChanges.push_back(change);
  for (int attempt = 0; attempt < 2 && !_inMemory; ++attempt) {
    try {
      if (!_connection) Open();
      if (_inMemory) break;
      ApplyToDatabase(change);
      // Outside a batch the statement has committed by itself. Inside one, Batch tells the
      // observer after its COMMIT.
      if (_batchDepth == 0) Committed();
      return;
    } catch (const SQLite::Exception& e) {
      if (attempt == 0 && IsDamage(e)) {
        if (!ReplaceDamaged(e.what())) break;
        if (_batchDepth > 0 && !_inMemory) {
          // The batch starts again on the fresh database with every change made so far.
          try {
            _connection->db.exec("BEGIN IMMEDIATE");
            for (const Change& earlier : _batchChanges) ApplyToDatabase(earlier);
            // Returns instead of retrying, since the list just replayed ends with the current
            // change.
            return;
          } catch (const SQLite::Exception& again) {
            GoOnInMemory(again.what());
            return;
          }
        }
        continue;
      }
      GoOnInMemory(std::string("writing '") + change.key + "' failed: " + e.what());
    }
  }
  // In memory: a batch's changes were replayed when the store fell back, others apply now.
  if (wasInMemory || _batchDepth == 0) ApplyToMemory(_memory, change);
}

void SettingsStore::ApplyToDatabase(const Change& change) {
  switch (change.kind) {
    case Change::Kind::Set: {
      StatementUse upsert(_connection->upsert);
      upsert->bind(1, change.key);
      upsert->bind(2, static_cast<int>(change.value.type));
      switch (change.value.type) {
        case ValueType::Int: upsert->bind(3, static_cast<int64_t>(change.value.integer)); break;
        case ValueType::Float: upsert->bind(3, change.value.number); break;
        case ValueType::String: upsert->bind(3, change.value.text); break;
      }
      upsert->exec();  // outside a batch, a single statement commits at once
      break;
    }
    case Change::Kind::Delete: {
      StatementUse remove(_connection->remove);
      remove->bind(1, change.key);
      remove->exec();
      break;
    }
    case Change::Kind::DeleteAll: {
      StatementUse removeAll(_connection->removeAll);
      removeAll->exec();
      break;
    }
  }
}

void SettingsStore::ApplyToMemory(std::map<std::string, Stored>& memory, const Change& change) {
  switch (change.kind) {
    case Change::Kind::Set: memory[change.key] = change.value; break;
    case Change::Kind::Delete: memory.erase(change.key); break;
    case Change::Kind::DeleteAll: memory.clear(); break;
  }
}

// Outside a batch the file is replaced at once. Inside one only the flushed temporary file is made
// now, and the rename waits for the commit, so a rolled-back batch leaves the old save file in
// place.
void SettingsStore::WriteFile(const std::filesystem::path& path, const std::string& contents) {
  if (_batchDepth == 0) {
    AtomicFile::Write(path, contents);
    return;
  }
  // The path becomes part of the stored key and may be used by a later run with another working
  // directory, so it cannot stay relative.
  const std::filesystem::path target = std::filesystem::absolute(path);
  const std::filesystem::path temporary = AtomicFile::WriteTemporary(target, contents);
  const std::string key = PENDING_FILE_PREFIX + target.string();
  for (auto it = _pendingFiles.begin(); it != _pendingFiles.end(); ++it)
    if (it->key == key) {  // a second write of the same file in one batch: the last one counts
      std::error_code ignored;
      std::filesystem::remove(it->temporary, ignored);
      _pendingFiles.erase(it);
      break;
    }
  _pendingFiles.push_back({key, temporary, target});
  // This row belongs to the batch's transaction: it vanishes with a rollback, and once committed
  // it tells FinishPendingFiles which rename is still owed.
  SetString(key, temporary.string());
}

void SettingsStore::ReplacePendingFiles() {
  // Taken out of the member first because the Batch below ends by calling this method again. That
  // inner call finds an empty list and returns, which ends the recursion.
  std::vector<PendingFile> files = std::move(_pendingFiles);
  _pendingFiles.clear();
  for (const PendingFile& file : files) {
    try {
      AtomicFile::Replace(file.temporary, file.path);
    } catch (const StorageError& e) {
      // One failed file does not keep the others from being put in place.
      Log::Warning("[Settings] {0}", e.what());
    }
  }
  if (files.empty()) return;
  Batch([&] {
    for (const PendingFile& file : files) DeleteKey(file.key);
  });
}

void SettingsStore::Committed() {
  if (_commitObserver) _commitObserver();
}

void SettingsStore::Batch(const std::function<void()>& changes) {
  // A nested batch has no transaction of its own. If its exception is caught inside the outer
  // batch, its changes stay and are committed with the rest.
  if (_batchDepth > 0) {  // part of the batch already open
    changes();
    return;
  }
  _batchChanges.clear();
  if (_inMemory) _memoryBeforeBatch = _memory;
  if (!_inMemory) {
    try {
      if (!_connection) Open();
      // IMMEDIATE takes the write lock up front, so a busy database shows itself before `changes`
      // has run and not halfway through.
      if (!_inMemory) _connection->db.exec("BEGIN IMMEDIATE");
    } catch (const SQLite::Exception& e) {
      GoOnInMemory(std::string("starting a batch failed: ") + e.what());
      // The depth is still 0 here, so GoOnInMemory took no snapshot and one has to be made for a
      // possible undo.
      _memoryBeforeBatch = _memory;
    }
  }
  _batchDepth = 1;
  try {
    changes();
  } catch (...) {
    // The store may have fallen back to memory while `changes` ran, so the way to undo is chosen
    // by its present mode, not by the one the batch started in.
    if (_inMemory) {
      _memory = std::move(_memoryBeforeBatch);
    } else if (_connection) {
      _connection->db.tryExec("ROLLBACK");
    }
    _batchDepth = 0;
    _batchChanges.clear();
    _warnedKeys.clear();
    // These files were never renamed, and the undo has dropped the rows naming them.
    for (const PendingFile& file : _pendingFiles) {
      std::error_code ignored;
      std::filesystem::remove(file.temporary, ignored);
    }
    _pendingFiles.clear();
    throw;
  }
  bool committed = false;
  if (!_inMemory) {
    try {
      _connection->db.exec("COMMIT");
      committed = true;
    } catch (const SQLite::Exception& e) {
      // The depth must still be 1 at this point: it makes GoOnInMemory roll back, read the
      // committed values and replay the batch on top, so no change is lost to the game.
      GoOnInMemory(std::string("committing a batch failed: ") + e.what());
    }
  }
  _batchDepth = 0;
  _batchChanges.clear();
  _memoryBeforeBatch.clear();
  // Runs after the depth is back to 0, so that deleting the rows gets its own transaction, and
  // before Committed, so that the observer finds the files in place. In memory mode the save files
  // are renamed all the same.
  ReplacePendingFiles();
  if (committed) Committed();
}

void SettingsStore::WarnUnreadable(const std::string& key) {
  // insert reports whether the key is new, which limits this to one warning until the key is
  // written or deleted again.
  if (!_warnedKeys.insert(key).second) return;
  Log::Warning("[Settings] '{0}' holds a value that does not match its type; using the default", key);
}

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<long long> WholeNumberOf(std::string_view text) {
  text = Trimmed(text);
  long long value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be used up: " 42 " gives 42, while "42x", "4.5", "+5", an empty text and
  // a number too big for long long give nothing.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<double> NumberOf(std::string_view text) {
  text = Trimmed(text);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also understands "inf" and "nan"; isfinite keeps them out of the settings.
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string TextOfFloat(double value) {
  char text[64];
  // Narrowing to float first gives the short form: 0.1f stored as a double prints as "0.1", not
  // 0.10000000149011612.
  auto [end, error] = std::to_chars(text, text + sizeof text, static_cast<float>(value));
  return error == std::errc() ? std::string(text, end) : std::to_string(value);
}

}  // namespace

// Turns a stored value into the type the caller reads, or gives nothing when that cannot be done.
// The database is not changed, so the conversion is repeated on each read until the key is
// written.
std::optional<SettingsStore::Stored> SettingsStore::Converted(const std::string& key, const Stored& stored,
                                                              ValueType wanted) {
  if (stored.type == wanted) return stored;
  Stored result;
  result.type = wanted;
  bool converted = false;
  std::string shown;  // the stored value as the warning shows it
  switch (stored.type) {
    case ValueType::Int: shown = std::to_string(stored.integer); break;
    case ValueType::Float: shown = TextOfFloat(stored.number); break;
    case ValueType::String: shown = "\"" + stored.text + "\""; break;
  }
  switch (wanted) {
    case ValueType::Int:
      // llround needs a result that fits 64 bits, whose limit is about 9.22e18; the bound stays
      // just below and isfinite excludes NaN and infinity. Halves round away from zero: 2.5 gives
      // 3 and -2.5 gives -3.
      if (stored.type == ValueType::Float && std::isfinite(stored.number) && std::abs(stored.number) < 9e18) {
        result.integer = std::llround(stored.number);
        converted = true;
      } else if (stored.type == ValueType::String) {
        if (auto whole = WholeNumberOf(stored.text)) result.integer = *whole, converted = true;
      }
      break;
    case ValueType::Float:
      if (stored.type == ValueType::Int) {
        result.number = static_cast<double>(stored.integer);
        converted = true;
      } else if (stored.type == ValueType::String) {
        if (auto number = NumberOf(stored.text)) result.number = *number, converted = true;
      }
      break;
    case ValueType::String:
      // Only Int and Float can arrive here, since a stored string already matched `wanted` at the
      // top; both have a text form, so this case cannot fail.
      result.text = stored.type == ValueType::Int ? std::to_string(stored.integer) : TextOfFloat(stored.number);
      converted = true;
      break;
  }
  if (_warnedKeys.insert(key).second) {
    if (converted)
      Log::Warning("[Settings] '{0}' holds the {1} {2} but is read as {3}; reading it as {3} (the stored value is "
                   "kept until the game writes the key)",
                   key, TypeName(static_cast<int>(stored.type)), shown, TypeName(static_cast<int>(wanted)));
    else
      Log::Warning("[Settings] '{0}' holds the {1} {2}, which is no {3}; using the default (the stored value is kept)",
                   key, TypeName(static_cast<int>(stored.type)), shown, TypeName(static_cast<int>(wanted)));
  }
  if (!converted) return std::nullopt;
  return result;
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) {
  auto stored = Read(key);
  if (stored) stored = Converted(key, *stored, ValueType::Int);
  if (!stored) return defaultValue;
  // Stored integers have 64 bits. A stored float of 3e9, for one, converts to 3000000000, which is
  // above the int maximum of 2147483647, and a plain cast would change its value.
  if (stored->integer < std::numeric_limits<int>::min() || stored->integer > std::numeric_limits<int>::max()) {
    if (_warnedKeys.insert(key).second)
      Log::Warning("[Settings] '{0}' holds {1}, beyond a whole number's range; using the default", key,
                   stored->integer);
    return defaultValue;
  }
  return static_cast<int>(stored->integer);
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) {
  auto stored = Read(key);
  if (stored) stored = Converted(key, *stored, ValueType::Float);
  if (!stored) return defaultValue;
  return static_cast<float>(stored->number);
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
  auto stored = Read(key);
  if (stored) stored = Converted(key, *stored, ValueType::String);
  if (!stored) return defaultValue;
  return stored->text;
}

void SettingsStore::SetInt(const std::string& key, int value) {
  Change change{Change::Kind::Set, key, {}};
  change.value.type = ValueType::Int;
  change.value.integer = value;
  Apply(change);
}

void SettingsStore::SetFloat(const std::string& key, float value) {
  Change change{Change::Kind::Set, key, {}};
  change.value.type = ValueType::Float;
  // Widening a float to double is exact, so GetFloat narrows back to the same value.
  change.value.number = static_cast<double>(value);
  Apply(change);
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  Change change{Change::Kind::Set, key, {}};
  change.value.type = ValueType::String;
  change.value.text = value;
  Apply(change);
}

// Ignores which type the caller has in mind: a key holding the text "abc" exists, yet GetInt on it
// returns the default. A row that fails FromRow counts as absent.
bool SettingsStore::HasKey(const std::string& key) { return Read(key).has_value(); }

void SettingsStore::DeleteKey(const std::string& key) { Apply(Change{Change::Kind::Delete, key, {}}); }

void SettingsStore::DeleteAll() { Apply(Change{Change::Kind::DeleteAll, {}, {}}); }

}  // namespace platform
