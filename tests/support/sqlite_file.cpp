/*
 * Gives each call a connection of its own that closes as the call returns, so two calls share
 * nothing but the file.
 */
#include "tests/support/sqlite_file.h"

#include <sqlite3.h>

#include <stdexcept>

namespace Testing {
namespace {

/// A connection closed with its owner.
struct Connection {
  explicit Connection(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) Throw();
  }
  ~Connection() { sqlite3_close(db); }
  [[noreturn]] void Throw() const { throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db)); }
  sqlite3* db = nullptr;
};

}  // namespace

void RunSql(const std::filesystem::path& file, const std::string& sql) {
  Connection connection(file);
  if (sqlite3_exec(connection.db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) connection.Throw();
}

std::string QuerySql(const std::filesystem::path& file, const std::string& sql) {
  Connection connection(file);
  sqlite3_stmt* statement = nullptr;
  // Compiles only the first statement in `sql`, whereas the sqlite3_exec in RunSql goes on through
  // them until one fails.
  if (sqlite3_prepare_v2(connection.db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) connection.Throw();
  std::string first;
  if (sqlite3_step(statement) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // An SQL NULL arrives as a null pointer and reads as "".
    first = text ? text : "";
  }
  // Comes after the copy into `first`, because it frees the column text, and before the close,
  // which SQLite refuses while a statement is open.
  sqlite3_finalize(statement);
  return first;
}

}  // namespace Testing
