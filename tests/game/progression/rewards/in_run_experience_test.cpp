// The in-run experience on the real frame loop: amounts shown one at a time on the header's bar, one
// blessing choice per band crossed however far an amount goes, the last band ending the draws, and the
// queue held by an open dialog, a dead hero and the town.
#include <gtest/gtest.h>

#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/gui/gui_manager.h"
#include "game/progression/levels/level_manager.h"
#include "game/views/hud_widgets.h"
#include "game/views/items/exp_item.h"
#include "game/views/roguelike/roguelike_dialog.h"
#include "tests/game/progression/rewards/rewards_fixture.h"

namespace RewardsTests {
namespace {

using Managers::GameManager;

class InRunExperience : public Rewards {
 protected:
  void SetUp() override {
    Rewards::SetUp();
    UseTestBands();
  }
  static float Fill() { return Managers::GUIManager::Current()->TopUI()->GameExpFill(); }
  bool Idle() { return !Game().IsShowingExp() && Game().ExpQueue().empty() && !Dialog(); }
  /// Hands the session an amount and plays on until it is shown, closing every blessing choice that opens
  /// once its cards are in; returns how many opened.
  int Feed(int amount) {
    Game().AddExp(amount);
    int dialogs = 0;
    for (int frame = 0; frame < 1200 && !Idle(); ++frame) {
      RunFrames(1);
      if (auto* dialog = Dialog(); dialog && dialog->IsStarted() && !dialog->IsShowing()) {
        dialog->CloseDialog();
        ++dialogs;
      }
    }
    EXPECT_TRUE(Idle());
    return dialogs;
  }
};

TEST_F(InRunExperience, AnAmountInsideItsBandFillsTheBar) {
  EXPECT_EQ(Feed(90), 0);
  EXPECT_EQ(Game().CurrentExp(), 90);
  EXPECT_FLOAT_EQ(Fill(), 0.9f);
  EXPECT_EQ(Heard().levelUps, 0);
}

// From a start in a band, one amount that crosses one or more bands opens one choice and lands in the band
// where it ends; reaching the last band ends the draws with a toast.
TEST_F(InRunExperience, BandsCrossedByOneAmount) {
  struct Case {
    int start;
    int amount;
    int exp;
    float fill;
    bool max;
  };
  const std::vector<Case> cases = {
      {90, 30, 120, 20.0f / 150.0f, false},
      {90, 200, 290, 40.0f / 250.0f, false},
      {260, 300, 500, 1.0f, true},
      // Past the end of the last band: the same as reaching it.
      {260, 5000, 500, 1.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << " + " << c.amount);
    // A fresh scene for each: its session, hero and in-run experience start anew.
    Game().GetEntity().Destroy();
    RunFrames(1);
    Managers::GameManager& game = MakeSession();
    ASSERT_EQ(&game, &Game());
    Feed(c.start);
    ASSERT_EQ(Game().CurrentExp(), c.start);
    const int levelUps = Heard().levelUps;

    EXPECT_EQ(Feed(c.amount), 1);
    EXPECT_EQ(Heard().levelUps, levelUps + 1);
    EXPECT_EQ(Game().CurrentExp(), c.exp);
    EXPECT_FLOAT_EQ(Fill(), c.fill);
    EXPECT_EQ(Game().IsMaxLevel(), c.max);
    const auto toasts = Toasts();
    const bool toasted = std::ranges::find(toasts, GameManager::kMaxLevelToast) != toasts.end();
    EXPECT_EQ(toasted, c.max);
  }
}

TEST_F(InRunExperience, AmountsWaitWhileTheChoiceIsOpenAndFollowInOrder) {
  Game().AddExp(120);
  ASSERT_TRUE(RunUntil([&] { return Dialog() != nullptr; }, 3));
  Game().AddExp(10);
  Game().AddExp(20);
  RunSeconds(2);
  EXPECT_EQ(Game().ExpQueue().size(), 2u);
  EXPECT_EQ(Game().CurrentExp(), 100) << "the band's start while the choice is open";

  Dialog()->CloseDialog();
  ASSERT_TRUE(RunUntil([&] { return Game().CurrentExp() == 120; }, 3));
  EXPECT_EQ(Game().ExpQueue().size(), 2u);
  ASSERT_TRUE(RunUntil([&] { return Game().CurrentExp() == 130; }, 3));
  EXPECT_EQ(Game().ExpQueue().size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return Idle(); }, 3));
  EXPECT_EQ(Game().CurrentExp(), 150);
  EXPECT_FLOAT_EQ(Fill(), 50.0f / 150.0f);
  EXPECT_EQ(Heard().levelUps, 1);
}

TEST_F(InRunExperience, ADeadHeroHoldsTheQueueUntilItRises) {
  Hero().Attributes().NumOfRevive().BonusMap.AddValue(1);
  Kill(Hero());
  ASSERT_EQ(Hero().CurrentCondition(), Characters::Conditions::Dead);
  Game().AddExp(10);
  RunFrames(10);
  EXPECT_EQ(Game().ExpQueue().size(), 1u);
  EXPECT_EQ(Game().CurrentExp(), 0);
  ASSERT_TRUE(RunUntil([&] { return Hero().CurrentCondition() == Characters::Conditions::Normal; }, 10));
  ASSERT_TRUE(RunUntil([&] { return Idle(); }, 3));
  EXPECT_EQ(Game().CurrentExp(), 10);
}

TEST_F(InRunExperience, TheTownShowsNoInRunExperience) {
  Managers::LevelManager::Current()->isMainCity = true;
  Game().AddExp(150);
  RunSeconds(2);
  EXPECT_EQ(Game().ExpQueue().size(), 1u);
  EXPECT_EQ(Game().CurrentExp(), 0);
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(InRunExperience, AfterTheLastBandNoOrbsDropAndNoAmountShows) {
  EXPECT_EQ(Feed(600), 1);
  ASSERT_TRUE(Game().IsMaxLevel());
  EXPECT_EQ(Game().CurrentExp(), 500);

  Kill(SpawnEnemy({2, 3, 0}, kEliteId));
  RunFrames(20);
  EXPECT_TRUE(Orbs().empty());
  EXPECT_FALSE(Piles().empty()) << "the piles still drop";
  EXPECT_EQ(Feed(50), 0);
  EXPECT_EQ(Game().CurrentExp(), 500);
}

TEST_F(InRunExperience, AnOrbFliesToTheHeaderAndHandsOverItsExperience) {
  Characters::Character& bandit = SpawnEnemy({2, 3, 0});
  const int exp = bandit.Attributes().Exp().Int();
  ASSERT_GT(exp, 0);
  Kill(bandit);
  ASSERT_TRUE(RunUntil([&] { return !Orbs().empty(); }, 2));
  // 0.7 s of flight, then the amount fills the bar.
  ASSERT_TRUE(RunUntil([&] { return Orbs().empty(); }, 2));
  ASSERT_TRUE(RunUntil([&] { return Game().CurrentExp() == exp; }, 2));
}

TEST_F(InRunExperience, ExperienceInNoBandCountsAsTheMaximum) {
  // A table whose first band does not start at 0.
  Managers::GameEntry::Configs()->rogueLikeSkillLevelConfigs.levels = {{1, 10, 100}, {2, 100, 200}};
  EXPECT_EQ(Feed(50), 0);
  EXPECT_TRUE(Game().IsMaxLevel());
  EXPECT_EQ(Game().CurrentExp(), 0);
  // The queue is not stalled: later amounts are taken, and shown as nothing.
  Game().AddExp(5);
  RunFrames(2);
  EXPECT_TRUE(Game().ExpQueue().empty());
}

}  // namespace
}  // namespace RewardsTests
