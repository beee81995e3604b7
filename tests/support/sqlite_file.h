#pragma once

#include <filesystem>
#include <string>

namespace Testing {

/// Runs SQL statements on a database file, as another program (or a damaged disk) would leave it, so that a
/// test can hand the game a file that is not what it wrote. Throws std::runtime_error with SQLite's message.
void RunSql(const std::filesystem::path& file, const std::string& sql);

/// The first column of the first row of a query, as text ("" for none): for checks such as
/// "PRAGMA integrity_check".
std::string QuerySql(const std::filesystem::path& file, const std::string& sql);

}  // namespace Testing
