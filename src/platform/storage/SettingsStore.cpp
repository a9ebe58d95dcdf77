#include "platform/storage/SettingsStore.h"

#include <sqlite3.h>

#include <SQLiteCpp/SQLiteCpp.h>
#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/storage/StorageError.h"

namespace platform {

namespace {

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS settings ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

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
  const int code = e.getErrorCode() & 0xff;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// While opening, a file whose tables are not ours counts as damaged too.
bool IsDamageWhileOpening(const SQLite::Exception& e) {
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

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
  std::filesystem::path result = path;
  result += suffix;
  return result;
}

// Leaves a statement ready for its next use (and releases its read lock) whatever happens.
class StatementUse {
 public:
  explicit StatementUse(SQLite::Statement& statement) : _statement(statement) {}
  ~StatementUse() {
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
    database.setBusyTimeout(2000);
    // Write-ahead logging keeps each committed write to one short append; NORMAL sync never
    // loses a commit when the game crashes, only possibly the last ones on a power cut.
    database.exec("PRAGMA journal_mode = WAL");
    database.exec("PRAGMA synchronous = NORMAL");
    SQLite::Statement check(database, "PRAGMA quick_check");
    if (!check.executeStep() || check.getColumn(0).getString() != "ok")
      throw SQLite::Exception("integrity check failed", SQLITE_CORRUPT);
    database.exec(SCHEMA);
    return database;
  }

  SQLite::Database db;
  SQLite::Statement select;
  SQLite::Statement upsert;
  SQLite::Statement remove;
  SQLite::Statement removeAll;
};

SettingsStore::SettingsStore(const std::filesystem::path& folder) : _path(folder / FILE_NAME) { Open(); }

SettingsStore::~SettingsStore() = default;

void SettingsStore::Open() {
  _connection.reset();
  try {
    _connection = std::make_unique<Connection>(_path);
    return;
  } catch (const SQLite::Exception& e) {
    _connection.reset();
    if (!IsDamageWhileOpening(e)) throw StorageError(_path, std::string("cannot open the settings database: ") + e.what());
    MoveDamagedAside(e.what());
  }
  try {
    _connection = std::make_unique<Connection>(_path);
  } catch (const SQLite::Exception& e) {
    _connection.reset();
    throw StorageError(_path, std::string("cannot create a fresh settings database: ") + e.what());
  }
}

void SettingsStore::MoveDamagedAside(const std::string& reason) {
  _connection.reset();
  const std::filesystem::path base = WithSuffix(_path, ".damaged-" + Timestamp());
  std::filesystem::path target = base;
  for (int n = 1; std::filesystem::exists(target); ++n) target = WithSuffix(base, "-" + std::to_string(n));

  std::error_code error;
  std::filesystem::rename(_path, target, error);
  if (error) throw StorageError(_path, "is damaged (" + reason + ") and cannot be moved aside: " + error.message());
  // The write-ahead log belongs to the damaged file and must not be replayed into the new one.
  if (std::filesystem::exists(WithSuffix(_path, "-wal")))
    std::filesystem::rename(WithSuffix(_path, "-wal"), WithSuffix(target, "-wal"), error);
  std::filesystem::remove(WithSuffix(_path, "-shm"), error);
  Log::Warning("[Settings] {0} is damaged ({1}); moved it to {2} and started a fresh settings database",
               _path.string(), reason, target.string());
}

// Runs one operation; a database found damaged on the way is moved aside and the operation is
// tried once more on the fresh one. Other failures are logged and give `fallback`.
template <class T, class Fn>
T SettingsStore::Guarded(const std::string& what, const std::string& key, T fallback, Fn&& fn) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    try {
      if (!_connection) Open();
      return fn();
    } catch (const SQLite::Exception& e) {
      if (attempt == 0 && IsDamage(e)) {
        try {
          MoveDamagedAside(e.what());
          Open();
          continue;
        } catch (const StorageError& failure) {
          Log::Error("[Settings] Cannot {0} '{1}': {2}", what, key, failure.what());
          return fallback;
        }
      }
      Log::Error("[Settings] Cannot {0} '{1}' in {2}: {3}", what, key, _path.string(), e.what());
      return fallback;
    } catch (const StorageError& e) {
      Log::Error("[Settings] Cannot {0} '{1}': {2}", what, key, e.what());
      return fallback;
    }
  }
  return fallback;
}

void SettingsStore::WarnTypeMismatch(const std::string& key, int storedType, ValueType wanted) {
  if (!_warnedKeys.insert(key).second) return;
  Log::Warning("[Settings] '{0}' holds a {1} but is read as {2}; using the default", key,
               TypeName(storedType), TypeName(static_cast<int>(wanted)));
}

int SettingsStore::GetInt(const std::string& key, int defaultValue) {
  return Guarded<int>("read", key, defaultValue, [&]() -> int {
    StatementUse select(_connection->select);
    select->bind(1, key);
    if (!select->executeStep()) return defaultValue;
    const int type = select->getColumn(0).getInt();
    if (type != static_cast<int>(ValueType::Int)) {
      WarnTypeMismatch(key, type, ValueType::Int);
      return defaultValue;
    }
    return select->getColumn(1).getInt();
  });
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) {
  return Guarded<float>("read", key, defaultValue, [&]() -> float {
    StatementUse select(_connection->select);
    select->bind(1, key);
    if (!select->executeStep()) return defaultValue;
    const int type = select->getColumn(0).getInt();
    if (type != static_cast<int>(ValueType::Float)) {
      WarnTypeMismatch(key, type, ValueType::Float);
      return defaultValue;
    }
    return static_cast<float>(select->getColumn(1).getDouble());
  });
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) {
  return Guarded<std::string>("read", key, defaultValue, [&]() -> std::string {
    StatementUse select(_connection->select);
    select->bind(1, key);
    if (!select->executeStep()) return defaultValue;
    const int type = select->getColumn(0).getInt();
    if (type != static_cast<int>(ValueType::String)) {
      WarnTypeMismatch(key, type, ValueType::String);
      return defaultValue;
    }
    return select->getColumn(1).getString();
  });
}

template <class Value>
void SettingsStore::Write(const std::string& key, ValueType type, const Value& value) {
  Guarded<bool>("write", key, false, [&]() -> bool {
    StatementUse upsert(_connection->upsert);
    upsert->bind(1, key);
    upsert->bind(2, static_cast<int>(type));
    upsert->bind(3, value);
    upsert->exec();  // a single statement outside a transaction commits at once
    return true;
  });
  _warnedKeys.erase(key);
}

void SettingsStore::SetInt(const std::string& key, int value) { Write(key, ValueType::Int, value); }

void SettingsStore::SetFloat(const std::string& key, float value) {
  Write(key, ValueType::Float, static_cast<double>(value));
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  Write(key, ValueType::String, value);
}

bool SettingsStore::HasKey(const std::string& key) {
  return Guarded<bool>("look up", key, false, [&]() -> bool {
    StatementUse select(_connection->select);
    select->bind(1, key);
    return select->executeStep();
  });
}

void SettingsStore::DeleteKey(const std::string& key) {
  Guarded<bool>("delete", key, false, [&]() -> bool {
    StatementUse remove(_connection->remove);
    remove->bind(1, key);
    remove->exec();
    return true;
  });
  _warnedKeys.erase(key);
}

void SettingsStore::DeleteAll() {
  Guarded<bool>("delete", "every key", false, [&]() -> bool {
    StatementUse removeAll(_connection->removeAll);
    removeAll->exec();
    return true;
  });
  _warnedKeys.clear();
}

}  // namespace platform
