// A phone whose saved data was damaged, or left by another program, still starts the game to its start
// view: one error line, the damaged file kept aside beside an older copy, and a fresh store.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/platform/preference_store.h"
#include "framework/services/ui_manager.h"
#include "game/foundation/game_entry.h"
#include "game/views/check_box.h"
#include "game/views/start_view.h"
#include "tests/game/road_fixture.h"
#include "tests/support/damaged_store.h"
#include "tests/support/sqlite_file.h"

namespace RoadTests {
namespace {

// Gives null when there is no UI manager, no open form, or a first form of another type, so
// callers assert on it before reaching into the view.
Components::StartView* OpenStartView() {
  auto* ui = Managers::GameEntry::UI();
  if (!ui || ui->FormCount() == 0) return nullptr;
  return dynamic_cast<Components::StartView*>(ui->Forms()[0].Raw());
}

// A file that cannot be opened reads as an empty string, so comparing with known text also fails
// when the file is missing.
std::string Contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

class DamagedDataFolder : public RoadFixture, public ::testing::WithParamInterface<Testing::StoreDamage> {};

TEST_P(DamagedDataFolder, StartsTheGameToItsStartViewWithTheFileKeptAside) {
  const auto file = folder / Engine::PreferenceStore::kFileName;
  GetParam().make(file);
  // The temporary stream closes at the end of this statement, so the older copy is complete on
  // disk before the game boots. It takes the first name for a file set aside, which forces the
  // damaged one to become ".unreadable.2" and shows that the older copy is not overwritten.
  std::ofstream(file.string() + ".unreadable") << "an older copy";
  ExpectLog(Engine::LogType::Error, "cannot be read (" + GetParam().says);

  BootToSignIn();
  Components::StartView* view = OpenStartView();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->cbxAgreement->IsChecked());
  EXPECT_EQ(Contents(file.string() + ".unreadable"), "an older copy");
  EXPECT_TRUE(std::filesystem::exists(file.string() + ".unreadable.2"));
  // The new store works: the tick is saved with the next frame.
  Tap(kBoxX, kBoxY);
  EXPECT_TRUE(view->cbxAgreement->IsChecked());
  // Asking the file itself with SQL shows that the tick reached the disk and not just the store's
  // memory.
  EXPECT_EQ(Testing::QuerySql(file, "SELECT value FROM preferences WHERE key = 'Agreement'"), "1");
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedDataFolder, ::testing::ValuesIn(Testing::StoreDamages()),
                         [](const auto& info) { return info.param.what; });

struct WrongKind {
  const char* what;
  // Goes into the INSERT statement as it stands, so it must be a complete SQL tuple with its
  // quotes.
  const char* row;
  const char* kept;
};

class AgreementOfTheWrongKind : public RoadFixture, public ::testing::WithParamInterface<WrongKind> {};

TEST_P(AgreementOfTheWrongKind, ShowsUntickedAndIsKeptAside) {
  Testing::RunSql(folder / Engine::PreferenceStore::kFileName,
                  std::string(Testing::kStoreTable) + "INSERT INTO preferences VALUES " + GetParam().row + ";");
  ExpectLog(Engine::LogType::Error, "The setting Agreement cannot be read");
  BootToSignIn();
  Components::StartView* view = OpenStartView();
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(view->cbxAgreement->IsChecked());
  // The fallback "none" tells a missing copy from an empty one: a NULL is kept as an empty string,
  // which must not pass for a key that was never written.
  EXPECT_EQ(World().GetDevice().Preferences().GetString("Agreement.unreadable", "none"), GetParam().kept);
}

// The last row holds a text that reads as 1, yet its kind is wrong, so it is refused and kept like
// the others.
INSTANTIATE_TEST_SUITE_P(Values, AgreementOfTheWrongKind,
                         ::testing::Values(WrongKind{"Two", "('Agreement', 0, 2)", "2"},
                                           WrongKind{"Null", "('Agreement', 0, NULL)", ""},
                                           WrongKind{"Text", "('Agreement', 0, 'yes')", "yes"},
                                           WrongKind{"TextKind", "('Agreement', 2, '1')", "1"}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace RoadTests
