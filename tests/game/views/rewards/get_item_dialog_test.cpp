// The reward dialog and the floating-text queue as the inventory feeds them: one tile per id with the
// amounts summed, an empty list that closes at once, a tap that dismisses, and the coloured lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/layout.h"
#include "framework/core/reference_collector.h"
#include "framework/services/ui_manager.h"
#include "game/foundation/game_entry.h"
#include "game/views/rewards/get_item_dialog.h"
#include "game/views/rewards/get_reward_text.h"
#include "tests/game/progression/player/record_fixture.h"

namespace RecordTests {
namespace {

using Components::GetItemDialog;
using Components::GetRewardText;
using Models::EquipmentParts;
using Models::ItemGrade;

using RewardDialog = Record;

// Looks only at the last form in the list and gives null when the UI is not there yet, no form is
// open, or that form is another type. This lets the tests poll it in RunUntil while the dialog is
// still on its way.
GetItemDialog* OpenDialog() {
  auto* ui = Managers::GameEntry::UI();
  if (!ui || ui->FormCount() == 0) return nullptr;
  return dynamic_cast<GetItemDialog*>(ui->Forms().back().Raw());
}

TEST_F(RewardDialog, ShowsOneTilePerIdAndATapAnywhereDismissesIt) {
  ItemPtr myth = Piece(EquipmentParts::Weapon, ItemGrade::Myth);
  ItemPtr rare = Piece(EquipmentParts::Shield, ItemGrade::Rare);
  // The three material stacks share one id and merge where the first of them stood: 2 + 3 + 5 =
  // 10. Six items thus give four tiles, in the order myth, material, rare, coins.
  Player().AddItems({myth, Stack(kUpgradeMaterial, 2), Stack(kUpgradeMaterial, 3), Stack(kUpgradeMaterial, 5), rare,
                     Stack(kCoins, 1500)},
                    true, false);
  ASSERT_TRUE(RunUntil([] { return OpenDialog() != nullptr; }, 2));
  RunFrames(2);
  const auto& shown = OpenDialog()->DisplayItems();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0]->Id(), myth->Id());
  EXPECT_EQ(shown[1]->Amount(), 10);
  EXPECT_EQ(shown[2]->Id(), rare->Id());
  EXPECT_EQ(shown[3]->Amount(), 1500);
  const auto folder = std::filesystem::path(MOXIA_BAKED_DIR).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  Renderer().SaveScreenshot(folder / "reward_dialog.png");

  // No frame is run between the tap and the count, so the dialog must be gone by the time Tap
  // returns.
  Tap(540, 300);
  EXPECT_EQ(Managers::GameEntry::UI()->FormCount(), 0);
}

TEST_F(RewardDialog, SixteenTilesFitAndASeventeenthMakesTheGridGrow) {
  for (int count : {16, 17}) {
    SCOPED_TRACE(count);
    std::vector<ItemPtr> pieces;
    // The casts stay within 0 to 3 and 0 to 5. The pair comes round again at i = 12, so the last
    // pieces repeat a part and grade already in the list.
    for (int i = 0; i < count; ++i)
      pieces.push_back(Piece(static_cast<EquipmentParts>(i % 4), static_cast<ItemGrade>(i % 6)));
    GetItemDialog::Open(pieces);
    ASSERT_TRUE(RunUntil([] { return OpenDialog() != nullptr; }, 2));
    RunFrames(2);
    auto* content = OpenDialog()->GetComponent<Zorvek::Runtime::Core::ReferenceCollector>()->GetSceneObject("Content");
    // The fitter stays off while the tiles fit, at 16, and is on from the seventeenth.
    EXPECT_EQ(content->GetComponent<Engine::ContentSizeFitter>()->Enabled(), count > 16);
    if (count == 16) {
      const auto folder = std::filesystem::path(MOXIA_BAKED_DIR).parent_path() / "screenshots";
      Renderer().SaveScreenshot(folder / "reward_dialog_16.png");
    }
    // The first dialog has to be gone before the next round, or OpenDialog would find it at once
    // and the check for 17 would read the grid of 16.
    OpenDialog()->CloseDlg();
    RunFrames(1);
  }
}

TEST_F(RewardDialog, AnEmptyListClosesAtOnce) {
  GetItemDialog::Open({});
  // The count is also zero before a dialog appears, so frames run first to let the opening and the
  // closing happen.
  RunFrames(3);
  EXPECT_EQ(Managers::GameEntry::UI()->FormCount(), 0);
  EXPECT_EQ(OpenDialog(), nullptr);
}

TEST_F(RewardDialog, FloatingLinesNameTheItemInItsGradeColour) {
  EXPECT_EQ(GetRewardText::GetRichText("精铁", ItemGrade::Rare, 3), "[<color=#2098DB>精铁</color>] x 3");
  EXPECT_EQ(GetRewardText::GetRichText("铜钱", ItemGrade::Normal, 50), "[<color=#FFFFFF>铜钱</color>] x 50");
  // An invalid grade has no colour: the tag is dropped, while the brackets and the amount stay.
  EXPECT_EQ(GetRewardText::GetRichText("无名", ItemGrade::Invalid, 1), "[无名] x 1");
  EXPECT_EQ(GetRewardText::GetText(*Stack(kJadeId, 10)), "[<color=#B323BF>翡翠</color>] x 10");
  EXPECT_EQ(GetRewardText::GetText(*Stack(9999, 1)), "") << "an unknown prototype has nothing to show";
}

}  // namespace
}  // namespace RecordTests
