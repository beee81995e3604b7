#include "engine/platform/preference_store.h"

#include <sqlite3.h>

#include <cstdint>
#include <system_error>

#include "engine/core/log.h"

namespace Engine {
namespace {

enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

/// A failure of SQLite, with SQLite's own message; `unusable` when the file is not a store of ours (not a
/// database, damaged, another schema, no regular file) rather than one the device cannot reach.
struct StoreFailure : PreferenceError {
  StoreFailure(std::string message, bool unusable) : PreferenceError(std::move(message)), unusable(unusable) {}
  bool unusable;
};

bool IsUnusableCode(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

[[noreturn]] void Fail(sqlite3* db, int code) {
  throw StoreFailure(db ? sqlite3_errmsg(db) : sqlite3_errstr(code), IsUnusableCode(code));
}

/// A prepared statement that is finalised with its owner.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &_statement, nullptr);
    if (code != SQLITE_OK) Fail(db, code);
  }
  ~Statement() { sqlite3_finalize(_statement); }
  Statement(const Statement&) = delete;
  sqlite3_stmt* operator*() const { return _statement; }

 private:
  sqlite3_stmt* _statement = nullptr;
};

/// SQLite's name of a database that lives in memory only.
constexpr const char* kInMemory = ":memory:";

constexpr const char* kCreate =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB) WITHOUT ROWID";

/// "name type notnull pk" of each column, as the store makes them.
constexpr const char* kColumns = "key TEXT 1 1|kind INTEGER 1 0|value BLOB 0 0|";

/// The first name free for a copy kept aside: "<file>.unreadable", then "<file>.unreadable.2" and on, so
/// that a second damaged file never replaces an older copy.
std::filesystem::path AsideName(const std::filesystem::path& file) {
  std::error_code error;
  for (int n = 1; n < 1000; ++n) {
    std::filesystem::path aside = file.string() + ".unreadable" + (n == 1 ? "" : "." + std::to_string(n));
    if (!std::filesystem::exists(std::filesystem::symlink_status(aside, error))) return aside;
  }
  return {};
}

}  // namespace

struct PreferenceStore::Database {
  sqlite3* db = nullptr;
  std::unique_ptr<Statement> begin, commit, rollback, upsert, erase, eraseAll;

  ~Database() {
    begin.reset();
    commit.reset();
    rollback.reset();
    upsert.reset();
    erase.reset();
    eraseAll.reset();
    sqlite3_close_v2(db);
  }

  void Exec(const char* sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
      std::string text = message ? message : sqlite3_errstr(code);
      sqlite3_free(message);
      throw StoreFailure(text, IsUnusableCode(code));
    }
  }

  /// The rows of a query as text, "|" after each row and " " between its columns.
  std::string Rows(const char* sql) {
    Statement statement(db, sql);
    std::string rows;
    for (;;) {
      const int code = sqlite3_step(*statement);
      if (code == SQLITE_DONE) return rows;
      if (code != SQLITE_ROW) Fail(db, code);
      for (int c = 0; c < sqlite3_column_count(*statement); ++c) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*statement, c));
        if (c > 0) rows += ' ';
        rows += text ? text : "NULL";
      }
      rows += '|';
    }
  }

  void Step(const Statement& statement) {
    const int code = sqlite3_step(*statement);
    sqlite3_reset(*statement);
    if (code != SQLITE_DONE && code != SQLITE_ROW) {
      throw PreferenceError(fmt::format("preferences: {}", sqlite3_errmsg(db)));
    }
  }
};

std::unique_ptr<PreferenceStore> PreferenceStore::OpenIn(const std::filesystem::path& dataFolder) {
  // A folder that cannot be made leaves a file that cannot be opened: the store then runs in memory.
  std::error_code error;
  std::filesystem::create_directories(dataFolder, error);
  return std::make_unique<PreferenceStore>(dataFolder / kFileName);
}

PreferenceStore::PreferenceStore(std::filesystem::path file) : _file(std::move(file)) {
  std::string problem;
  try {
    Load(_file);
    return;
  } catch (const StoreFailure& e) {
    _db.reset();
    _values.clear();
    problem = e.what();
    if (e.unusable) {
      MoveAside(problem);
      try {
        Load(_file);
        return;
      } catch (const StoreFailure& again) {
        _db.reset();
        _values.clear();
        problem = again.what();
      }
    }
  }
  // The game starts all the same; what it saves lasts until it closes.
  Log::Error("preferences: cannot open {} ({}); this run's settings are kept in memory only", _file.string(), problem);
  Load(kInMemory);
}

void PreferenceStore::MoveAside(const std::string& problem) {
  // A file that is not ours, or is damaged, must not stop the game starting; it is kept beside the new
  // one, with its log, for whoever wants to look at it.
  const std::filesystem::path aside = AsideName(_file);
  std::error_code moved;
  if (aside.empty()) {
    std::filesystem::remove_all(_file, moved);
  } else {
    std::filesystem::rename(_file, aside, moved);
    std::error_code ignored;
    std::filesystem::rename(_file.string() + "-wal", aside.string() + "-wal", ignored);
  }
  std::error_code ignored;
  std::filesystem::remove(_file.string() + "-wal", ignored);
  std::filesystem::remove(_file.string() + "-shm", ignored);
  Log::Error("preferences: {} cannot be read ({}); {} and the store starts empty", _file.string(), problem,
             moved           ? "it could not be moved aside (" + moved.message() + ")"
             : aside.empty() ? std::string("it was removed")
                             : "it was moved to " + aside.filename().string());
}

void PreferenceStore::Load(const std::filesystem::path& file) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(file, error);
  if (file != kInMemory && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    throw StoreFailure("it is not a regular file", true);
  }
  _db = std::make_unique<Database>();
  const int opened = sqlite3_open_v2(file.c_str(), &_db->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (opened != SQLITE_OK) Fail(_db->db, opened);
  sqlite3_extended_result_codes(_db->db, 1);
  // Nothing in the file runs our statements but our own table: no triggers or views of another program.
  sqlite3_db_config(_db->db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(_db->db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(_db->db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  // A damaged file is found now, not halfway through a run.
  const std::string check = _db->Rows("PRAGMA quick_check");
  if (check != "ok|") throw StoreFailure("SQLite's quick check: " + check.substr(0, check.find('|')), true);
  // WAL with NORMAL sync: a commit is atomic and survives the process being killed at any moment; only a
  // power cut may lose the last commits, never the file. FULL would add an fsync to every frame's save.
  // NORMAL first, so that a new file's switch to WAL syncs three times instead of four.
  _db->Exec("PRAGMA synchronous=NORMAL");
  _db->Exec("PRAGMA journal_mode=WAL");
  const std::string objects = _db->Rows("SELECT type, name FROM sqlite_schema ORDER BY name");
  if (objects.empty()) {
    // The value column has no affinity, so a text that looks like a number stays a text.
    _db->Exec(kCreate);
  } else if (objects != "table preferences|" ||
             _db->Rows("SELECT name, type, \"notnull\", pk FROM pragma_table_info('preferences') ORDER BY cid") !=
                 kColumns) {
    throw StoreFailure("it holds other tables than the store's", true);
  }

  Statement select(_db->db, "SELECT key, kind, value FROM preferences");
  for (;;) {
    const int code = sqlite3_step(*select);
    if (code == SQLITE_DONE) break;
    if (code != SQLITE_ROW) Fail(_db->db, code);
    if (sqlite3_column_type(*select, 0) != SQLITE_TEXT) throw StoreFailure("a row has no text key", true);
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(*select, 0)),
                    static_cast<std::size_t>(sqlite3_column_bytes(*select, 0)));
    const int stored = sqlite3_column_type(*select, 2);
    const sqlite3_int64 integer = sqlite3_column_int64(*select, 2);
    const int kind = sqlite3_column_type(*select, 1) == SQLITE_INTEGER ? sqlite3_column_int(*select, 1) : -1;
    if (kind == kInt && stored == SQLITE_INTEGER && integer >= INT32_MIN && integer <= INT32_MAX) {
      _values[key] = static_cast<std::int32_t>(integer);
    } else if (kind == kFloat && (stored == SQLITE_FLOAT || stored == SQLITE_INTEGER)) {
      _values[key] = static_cast<float>(sqlite3_column_double(*select, 2));
    } else {
      // A text, or a value that is not what its kind says (NULL, a text for an integer...): its text, so
      // that a reader of the kind it should be sees another kind, keeps the text aside and uses its default.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*select, 2));
      _values[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(*select, 2)));
    }
  }

  _db->begin = std::make_unique<Statement>(_db->db, "BEGIN IMMEDIATE");
  _db->commit = std::make_unique<Statement>(_db->db, "COMMIT");
  _db->rollback = std::make_unique<Statement>(_db->db, "ROLLBACK");
  _db->upsert =
      std::make_unique<Statement>(_db->db, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)");
  _db->erase = std::make_unique<Statement>(_db->db, "DELETE FROM preferences WHERE key = ?1");
  _db->eraseAll = std::make_unique<Statement>(_db->db, "DELETE FROM preferences");
}

PreferenceStore::~PreferenceStore() {
  try {
    Save();
  } catch (const std::exception& e) {
    Log::Error("preferences: the last changes were not saved: {}", e.what());
  }
}

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
  auto it = _values.find(key);
  return it == _values.end() ? nullptr : &it->second;
}

bool PreferenceStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) const {
  const Value* value = Find(key);
  const auto* found = value ? std::get_if<std::int32_t>(value) : nullptr;
  return found ? *found : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  const Value* value = Find(key);
  const auto* found = value ? std::get_if<float>(value) : nullptr;
  return found ? *found : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  const Value* value = Find(key);
  const auto* found = value ? std::get_if<std::string>(value) : nullptr;
  return found ? *found : std::string(fallback);
}

void PreferenceStore::Put(std::string_view key, Value value) {
  auto it = _values.find(key);
  if (it == _values.end()) {
    _values.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
  if (!_dirty.contains(key)) _dirty.emplace(key);
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) { Put(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

void PreferenceStore::DeleteKey(std::string_view key) {
  auto it = _values.find(key);
  if (it == _values.end()) return;
  _values.erase(it);
  if (!_dirty.contains(key)) _dirty.emplace(key);
}

void PreferenceStore::DeleteAll() {
  _values.clear();
  _dirty.clear();
  _clearPending = true;
}

void PreferenceStore::Save() {
  if (!HasUnsavedChanges()) return;
  Database& db = *_db;
  db.Step(*db.begin);
  try {
    if (_clearPending) db.Step(*db.eraseAll);
    for (const std::string& key : _dirty) {
      const Value* value = Find(key);
      if (!value) {
        sqlite3_bind_text(**db.erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        db.Step(*db.erase);
        continue;
      }
      sqlite3_stmt* upsert = **db.upsert;
      sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (const auto* i = std::get_if<std::int32_t>(value)) {
        sqlite3_bind_int(upsert, 2, kInt);
        sqlite3_bind_int(upsert, 3, *i);
      } else if (const auto* f = std::get_if<float>(value)) {
        sqlite3_bind_int(upsert, 2, kFloat);
        sqlite3_bind_double(upsert, 3, *f);
      } else {
        const auto& s = std::get<std::string>(*value);
        sqlite3_bind_int(upsert, 2, kString);
        sqlite3_bind_text(upsert, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
      db.Step(*db.upsert);
    }
    db.Step(*db.commit);
  } catch (...) {
    sqlite3_step(**db.rollback);
    sqlite3_reset(**db.rollback);
    throw;
  }
  sqlite3_clear_bindings(**db.upsert);
  sqlite3_clear_bindings(**db.erase);
  _dirty.clear();
  _clearPending = false;
}

}  // namespace Engine
