#include "engine/platform/preference_store.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/core/log.h"

namespace Engine {
namespace {

enum Kind : int { kInt = 0, kFloat = 1, kString = 2 };

/// A prepared statement that is finalised with its owner.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &_statement, nullptr) != SQLITE_OK) {
      throw PreferenceError(fmt::format("preferences: cannot prepare a statement: {}", sqlite3_errmsg(db)));
    }
  }
  ~Statement() { sqlite3_finalize(_statement); }
  Statement(const Statement&) = delete;
  sqlite3_stmt* operator*() const { return _statement; }

 private:
  sqlite3_stmt* _statement = nullptr;
};

bool IsUnreadableFile(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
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
      throw std::system_error(code, std::generic_category(), text);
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
  std::error_code error;
  std::filesystem::create_directories(dataFolder, error);
  if (error) throw PreferenceError(fmt::format("preferences: cannot make {}: {}", dataFolder.string(), error.message()));
  return std::make_unique<PreferenceStore>(dataFolder / kFileName);
}

PreferenceStore::PreferenceStore(std::filesystem::path file) : _file(std::move(file)) {
  try {
    Load();
  } catch (const std::system_error& e) {
    if (!IsUnreadableFile(e.code().value())) {
      throw PreferenceError(fmt::format("preferences: cannot open {}: {}", _file.string(), e.what()));
    }
    // A file that is not ours, or is damaged beyond SQLite's recovery, must not stop the game starting;
    // it is kept beside the new one for whoever wants to look at it.
    _db.reset();
    _values.clear();
    Log::Error("preferences: {} cannot be read ({}); it was moved to {}.unreadable and the store starts empty",
               _file.string(), e.what(), _file.filename().string());
    std::error_code ignored;
    std::filesystem::rename(_file, _file.string() + ".unreadable", ignored);
    std::filesystem::remove(_file.string() + "-wal", ignored);
    std::filesystem::remove(_file.string() + "-shm", ignored);
    try {
      Load();
    } catch (const std::system_error& again) {
      throw PreferenceError(fmt::format("preferences: cannot open {}: {}", _file.string(), again.what()));
    }
  }
}

void PreferenceStore::Load() {
  _db = std::make_unique<Database>();
  const int opened = sqlite3_open_v2(_file.c_str(), &_db->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (opened != SQLITE_OK) {
    throw std::system_error(opened, std::generic_category(), _db->db ? sqlite3_errmsg(_db->db) : sqlite3_errstr(opened));
  }
  sqlite3_extended_result_codes(_db->db, 1);
  // WAL with NORMAL sync: a commit is atomic and survives the process being killed at any moment; only a
  // power cut may lose the last commits, never the file. FULL would add an fsync to every frame's save.
  _db->Exec("PRAGMA journal_mode=WAL");
  _db->Exec("PRAGMA synchronous=NORMAL");
  // The value column has no affinity, so a text that looks like a number stays a text.
  _db->Exec(
      "CREATE TABLE IF NOT EXISTS preferences ("
      " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB) WITHOUT ROWID");

  Statement select(_db->db, "SELECT key, kind, value FROM preferences");
  for (;;) {
    const int code = sqlite3_step(*select);
    if (code == SQLITE_DONE) break;
    if (code != SQLITE_ROW) throw std::system_error(code, std::generic_category(), sqlite3_errmsg(_db->db));
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(*select, 0)),
                    static_cast<std::size_t>(sqlite3_column_bytes(*select, 0)));
    switch (sqlite3_column_int(*select, 1)) {
      case kInt: _values[key] = static_cast<std::int32_t>(sqlite3_column_int(*select, 2)); break;
      case kFloat: _values[key] = static_cast<float>(sqlite3_column_double(*select, 2)); break;
      case kString: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*select, 2));
        _values[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(*select, 2)));
        break;
      }
      default: Log::Warning("preferences: key {} has an unknown kind and is ignored", key);
    }
  }

  _db->begin = std::make_unique<Statement>(_db->db, "BEGIN IMMEDIATE");
  _db->commit = std::make_unique<Statement>(_db->db, "COMMIT");
  _db->rollback = std::make_unique<Statement>(_db->db, "ROLLBACK");
  _db->upsert = std::make_unique<Statement>(_db->db, "INSERT OR REPLACE INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)");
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
