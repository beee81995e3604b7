#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Testing {

/// The preference store's table as the store makes it, for files that hold rows the store never wrote.
inline constexpr const char* kStoreTable =
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value BLOB) WITHOUT ROWID;";

/// A way a preference file can be found at start-up that the store cannot use: made at `file` by `make`;
/// the store's error line says `says`.
struct StoreDamage {
  std::string what;
  std::function<void(const std::filesystem::path& file)> make;
  std::string says;
};

/// Every damage the store must survive: another format, another program's tables, a view or a trigger, a
/// folder in the file's place, a file cut off partway through a page.
const std::vector<StoreDamage>& StoreDamages();

}  // namespace Testing
