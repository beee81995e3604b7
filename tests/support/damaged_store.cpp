/*
 * Builds the list of ways to spoil a preference file, each pairing a function that makes the
 * damage at a path with the text expected in the store's error line. The damage is made with SQL,
 * with plain file operations, or by letting the real store write a file and then cutting it. The
 * list is made on the first call and shared by later ones.
 */
#include "tests/support/damaged_store.h"

#include <fmt/format.h>

#include <fstream>

#include "engine/platform/preference_store.h"
#include "tests/support/sqlite_file.h"

namespace Testing {
namespace {

const std::string kOurTable = std::string(kStoreTable) + "INSERT INTO preferences VALUES ('Agreement', 0, 1);";

/// Writes a store of many keys, closes it and cuts the file off partway through a page.
void CutOffStore(const std::filesystem::path& file) {
  {
    // OpenIn takes the folder and names the file itself, so `file` must be that same path. The
    // block lets go of the store before the file is cut.
    auto store = Engine::PreferenceStore::OpenIn(file.parent_path());
    for (int k = 0; k < 300; ++k) store->SetString(fmt::format("key.{}", k), std::string(100, 'v'));
    store->SetInt("Agreement", 1);
  }
  // The extra 1000 bytes keep the cut off a page boundary: with 4096-byte pages, 40960 bytes
  // become 21480, which ends 1000 bytes into the sixth page.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2 + 1000);
}

}  // namespace

const std::vector<StoreDamage>& StoreDamages() {
  static const std::vector<StoreDamage> damages = {
      {"AFileOfAnotherFormat", [](const auto& f) { std::ofstream(f) << std::string(8192, 'z'); },
       "file is not a database"},
      {"AForeignPreferencesTable",
       [](const auto& f) { RunSql(f, "CREATE TABLE preferences (name TEXT, setting TEXT);"); },
       "it holds other tables than the store's"},
      {"AViewInItsPlace",
       [](const auto& f) {
         // The view offers the store's own column names, so only the kind of object tells it from
         // the real table.
         RunSql(f, "CREATE TABLE t (key, kind, value); CREATE VIEW preferences AS SELECT * FROM t;");
       },
       "it holds other tables than the store's"},
      {"AnotherProgramsTableBesideOurs", [](const auto& f) { RunSql(f, kOurTable + "CREATE TABLE extra (x);"); },
       "it holds other tables than the store's"},
      {"ATriggerOnOurTable",
       [](const auto& f) {
         // The table itself is right here, but the trigger would empty it after each insert.
         RunSql(f, kOurTable + "CREATE TRIGGER t AFTER INSERT ON preferences BEGIN DELETE FROM preferences; END;");
       },
       "it holds other tables than the store's"},
      {"OurTableWithOtherColumns",
       [](const auto& f) {
         RunSql(f, "CREATE TABLE preferences (key TEXT PRIMARY KEY, kind INTEGER, value BLOB, extra);");
       },
       "it holds other tables than the store's"},
      {"AFolderInItsPlace",
       [](const auto& f) {
         // With a file inside, the folder is not empty, so a plain remove cannot clear it away.
         std::filesystem::create_directories(f);
         std::ofstream(f / "inside") << "a file";
       },
       "it is not a regular file"},
      {"AFileCutOffPartwayThroughAPage", CutOffStore, "database disk image is malformed"},
  };
  return damages;
}

}  // namespace Testing
