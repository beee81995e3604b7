// The three-card blessing choice on the real frame loop with real taps: the refresh books it counts, a
// redraw for one book, a redraw refused while the cards come in, and a card that applies its blessing once
// and lets the game run again.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/scene/world.h"
#include "engine/ui/text.h"
#include "framework/core/reference_collector.h"
#include "framework/services/ui_manager.h"
#include "game/views/roguelike/roguelike_dialog.h"
#include "tests/game/progression/rewards/rewards_fixture.h"

namespace RewardsTests {
namespace {

using Components::RoguelikeDialog;

// Reference points of the dialog's controls.
constexpr float kRefreshX = 710, kRefreshY = 1500;
constexpr float kCardY = 980;
constexpr float kCardX[] = {200, 540, 880};

/// Opens the choice and waits for it, as the in-run experience does.
Engine::Routine AwaitChoice() { co_await Managers::GameEntry::UI()->OpenWaitForm(RoguelikeDialog::PrefabPath); }

class BlessingChoice : public Rewards {
 protected:
  void GiveBooks(int count) { Player().AddItem(RecordTests::Record::Stack(kBook, count), false, false); }
  int Books() {
    int books = 0;
    for (const auto& item : Player().GetItemsByProtoId(kBook)) books += item->Amount();
    return books;
  }
  /// Opens the choice as the in-run experience does; returns once it is on the stack.
  RoguelikeDialog& Open() {
    Game().StartRoutine(AwaitChoice());
    EXPECT_TRUE(RunUntil([] { return Dialog() != nullptr; }, 2));
    return *Dialog();
  }
  void WaitForCards() {
    ASSERT_TRUE(RunUntil([] { return Dialog()->IsStarted() && !Dialog()->IsShowing(); }, 3));
  }
  static Engine::Text& Count() {
    return *Dialog()->GetComponent<Zorvek::Runtime::Core::ReferenceCollector>()->GetComponent<Engine::Text>("ItemNum");
  }
  static std::vector<const Models::Configs::RogueLikeSkill*> Cards() {
    std::vector<const Models::Configs::RogueLikeSkill*> cards;
    for (const auto& card : Dialog()->Items()) cards.push_back(card->Data());
    return cards;
  }
  void Screenshot(const std::string& name) {
    const auto folder = std::filesystem::path(MOXIA_BAKED_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    Renderer().SaveScreenshot(folder / name);
  }
};

TEST_F(BlessingChoice, WithoutBooksTheCountIsRedAndRefreshSaysSo) {
  RoguelikeDialog& dialog = Open();
  EXPECT_TRUE(Game().IsPaused());
  WaitForCards();
  EXPECT_EQ(Count().text, "0 / 1");
  EXPECT_EQ(Count().color, (Engine::Color{1, 0, 0, 1}));
  const auto before = Cards();
  Tap(kRefreshX, kRefreshY);
  RunFrames(2);
  EXPECT_EQ(Cards(), before);
  EXPECT_EQ(dialog.BookCount(), 0);
  const auto toasts = Toasts();
  EXPECT_NE(std::ranges::find(toasts, "道具不足"), toasts.end());
}

TEST_F(BlessingChoice, ARefreshSpendsABookAndDrawsThreeGroupsAgain) {
  GiveBooks(3);
  Open();
  WaitForCards();
  EXPECT_EQ(Count().text, "3 / 1");
  EXPECT_EQ(Count().color, Engine::Color::White());
  Screenshot("blessing_choice.png");

  Tap(kRefreshX, kRefreshY);
  EXPECT_EQ(Books(), 2);
  EXPECT_EQ(Count().text, "2 / 1");
  WaitForCards();
  const auto cards = Cards();
  std::set<int> groups;
  for (const auto* card : cards) {
    ASSERT_NE(card, nullptr);
    groups.insert(card->group);
  }
  EXPECT_EQ(groups.size(), 3u);
}

TEST_F(BlessingChoice, ARefreshWhileTheCardsComeInChangesNothing) {
  GiveBooks(3);
  Open();
  ASSERT_TRUE(Dialog()->IsShowing() || !Dialog()->IsStarted());
  Tap(kRefreshX, kRefreshY);
  EXPECT_EQ(Books(), 3);
  WaitForCards();
  EXPECT_EQ(Books(), 3);
  EXPECT_EQ(Count().text, "3 / 1");
}

TEST_F(BlessingChoice, ACardTappedBeforeItShowsDoesNothing) {
  Open();
  RunFrames(1);
  ASSERT_TRUE(Dialog()->IsShowing());
  Tap(kCardX[2], kCardY);
  EXPECT_NE(Dialog(), nullptr);
  EXPECT_TRUE(Heard().applied.empty());
  EXPECT_TRUE(Managers::RoguelikeManager::Instance()->RogueLikeSkills().empty());
}

TEST_F(BlessingChoice, ACardAppliesItsBlessingOnceAndTheGameRunsAgain) {
  Open();
  WaitForCards();
  const auto* chosen = Cards()[1];
  ASSERT_NE(chosen, nullptr);
  Tap(kCardX[1], kCardY);
  EXPECT_EQ(Dialog(), nullptr);
  ASSERT_EQ(Heard().applied.size(), 1u);
  EXPECT_EQ(Heard().applied[0], chosen);
  EXPECT_EQ(Managers::RoguelikeManager::Instance()->RogueLikeSkills(), (Managers::RoguelikeManager::SkillList{chosen}));
  EXPECT_FALSE(Game().IsPaused());
  EXPECT_EQ(World().Time().TimeScale(), 1.0f);

  // Two cards taken in one frame, before the closed dialog is gone: only the first counts.
  Open();
  WaitForCards();
  const auto* second = Cards()[0];
  const auto cards = Dialog()->Items();
  cards[0]->Click();
  cards[2]->Click();
  RunFrames(2);
  ASSERT_EQ(Heard().applied.size(), 2u);
  EXPECT_EQ(Heard().applied[1], second);
  EXPECT_EQ(Managers::RoguelikeManager::Instance()->RogueLikeSkills().size(), 2u);
}

}  // namespace
}  // namespace RewardsTests
