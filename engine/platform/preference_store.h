#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace Engine {

/// Thrown when the preference file cannot be opened, made or written.
class PreferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The device's key-value store of saved progress: per text key one 32-bit integer, one 32-bit float or
/// one text, kept in one SQLite file in WAL mode. Changes are held in memory until Save, which commits
/// them as one transaction, so a crash leaves either all of a save or none of it.
class PreferenceStore final {
 public:
  /// The store's file inside a data folder.
  static constexpr std::string_view kFileName = "preferences.sqlite3";

  /// Opens (or makes) the store in `dataFolder`, which is made when missing. A file that is not a store of
  /// ours (not a database, damaged by SQLite's quick check, other tables, NULL keys, a folder in its
  /// place) is moved aside to the first free "<file>.unreadable", "<file>.unreadable.2"... with one error
  /// line, and the store starts empty. A file that cannot be opened at all gives a store in memory for
  /// the run, with one error line.
  static std::unique_ptr<PreferenceStore> OpenIn(const std::filesystem::path& dataFolder);

  /// Opens (or makes) the store at `file`, as OpenIn does.
  explicit PreferenceStore(std::filesystem::path file);
  /// Saves what is pending; an error there is logged, not thrown.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool HasKey(std::string_view key) const;
  /// The stored value, or `fallback` when the key is missing or holds another kind of value.
  std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  /// Writes replace whatever kind the key held before.
  void SetInt(std::string_view key, std::int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  /// Commits the changes since the last save as one transaction; does nothing when there are none.
  /// Throws PreferenceError when the commit fails, and the changes stay pending.
  void Save();
  bool HasUnsavedChanges() const { return _clearPending || !_dirty.empty(); }

  const std::filesystem::path& File() const { return _file; }
  std::size_t Count() const { return _values.size(); }

 private:
  using Value = std::variant<std::int32_t, float, std::string>;
  struct Database;
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };

  const Value* Find(std::string_view key) const;
  void Put(std::string_view key, Value value);
  void Load(const std::filesystem::path& file);
  void MoveAside(const std::string& problem);

  std::filesystem::path _file;
  std::unique_ptr<Database> _db;
  std::unordered_map<std::string, Value, Hash, std::equal_to<>> _values;
  std::unordered_set<std::string, Hash, std::equal_to<>> _dirty;
  bool _clearPending = false;
};

}  // namespace Engine
