// The player's name, currencies, experience and level: what a fresh store gives, what each change writes
// and announces, the level table, and a restart on the same data folder.
#include <gtest/gtest.h>

#include "game/views/rewards/get_reward_text.h"
#include "game/views/toast.h"
#include "tests/game/progression/player/record_fixture.h"

namespace RecordTests {
namespace {

using Managers::PlayerManager;

TEST_F(Record, AFreshStoreGivesAnEmptyRecordWhoseFirstCheckFillsTheEnergy) {
  EXPECT_EQ(Player().Nickname(), "");
  EXPECT_EQ(Player().Coins(), 0);
  EXPECT_EQ(Player().Diamonds(), 0);
  EXPECT_EQ(Player().Exp(), 0);
  // The four parts are the level, the experience gained inside it, the experience it needs, and
  // whether it is the last one.
  EXPECT_EQ(Player().Level(), Managers::Player::Level(1, 0, 35, false));
  EXPECT_EQ(Player().Energy(), 80);
  ASSERT_EQ(Heard().energy, std::vector<int>{80});
  Commit();
  EXPECT_EQ(Stored("KEY_ENERGY"), "80");
  // The stamp is local time: 1772355600 plus the 28800 seconds of the fixture's offset gives
  // 1772384400.
  EXPECT_EQ(Stored("KEY_ENERGY_RECOVER_TIME"), std::to_string(Local(kFirstStart)));
  EXPECT_EQ(Stored("KEY_COINS"), "");
  EXPECT_TRUE(Player().Items().empty());
}

TEST_F(Record, EachSetterWritesItsKeyAndAnnouncesOnceAndZeroDeletesTheKey) {
  struct Case {
    const char* key;
    std::function<void()> set;
    std::function<void()> setAgain;
    std::function<void()> clear;
    std::function<std::size_t()> heard;
    const char* stored;
    const char* heldAfterClear;
  };
  const Case cases[] = {
      {"KEY_COINS", [] { Player().SetCoins(1250); }, [] { Player().SetCoins(1250); }, [] { Player().SetCoins(0); },
       [this] { return Heard().coins.size(); }, "1250", "0"},
      {"KEY_DIAMONDS", [] { Player().SetDiamonds(36); }, [] { Player().SetDiamonds(36); },
       [] { Player().SetDiamonds(0); }, [this] { return Heard().diamonds.size(); }, "36", "0"},
      {"KEY_NICKNAME", [] { Player().SetNickname("墨小侠"); }, [] { Player().SetNickname(std::string("墨小侠")); },
       [] { Player().SetNickname(""); }, [this] { return Heard().nicknames.size(); }, "墨小侠",
       // An empty text is a value of its own, not the absence of one.
       "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The cases share one world, so the overall count is compared with its value at the start of
    // each case.
    const std::size_t before = Heard().Count();
    c.set();
    Commit();
    EXPECT_EQ(Stored(c.key), c.stored);
    EXPECT_EQ(c.heard(), 1u);
    c.setAgain();
    // The count covers all lists, so an event of another type would fail here too. No frame runs
    // in between: the check relies on events arriving during the call.
    EXPECT_EQ(Heard().Count(), before + 1) << "an equal value writes and raises nothing";
    c.clear();
    Commit();
    // This counts rows: a deleted key gives 0, a key kept with an empty text gives 1.
    EXPECT_EQ(Holds(c.key), c.heldAfterClear);
    EXPECT_EQ(c.heard(), 2u);
  }
  EXPECT_EQ(Heard().coins, (std::vector<int>{1250, 0}));
  EXPECT_EQ(Heard().nicknames, (std::vector<std::string>{"墨小侠", ""}));
}

TEST_F(Record, TheLevelTableBeginsAtThirtyFiveAndGrowsByForty) {
  struct Case {
    int exp;
    Managers::Player::Level level;
  };
  // Level 2 begins at 35 and each later one 40 further on, so level n begins at 35 + 40 * (n - 2):
  // 355 is level 10 and 3155 is level 80, the last. The cases take both sides of a border, such as
  // 34 and 35.
  const Case cases[] = {
      {0, {1, 0, 35, false}},      {34, {1, 34, 35, false}}, {35, {2, 0, 40, false}},
      {74, {2, 39, 40, false}},    {75, {3, 0, 40, false}},  {355, {10, 0, 40, false}},
      {3154, {79, 39, 40, false}}, {3155, {80, 0, 0, true}}, {99999, {80, 0, 0, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exp);
    EXPECT_EQ(Player().GetLevel(c.exp), c.level);
  }
  const Managers::Player::Level max = Player().GetLevel(3155);
  // At the top both parts are 0, so the ratio cannot come from dividing them.
  EXPECT_EQ(max.Ratio(), 1.0f);
  EXPECT_EQ(max.ToString(), "max");
  EXPECT_EQ(Player().GetLevel(74).ToString(), "39/40");
  ASSERT_EQ(Player().Levels().size(), 80u);
  // An entry holds the total at which its level begins: index 3 is level 4, at 35 + 40 + 40 = 115.
  EXPECT_EQ(Player().Levels()[3].Exp, 115);
}

TEST_F(Record, TwoHundredExperienceAtOnceReachesLevelSixWithOneToastAndOneJadeReward) {
  // 35 leaves level 1 and four times 40 reaches level 6, which uses 195 and leaves 5. Five levels
  // are climbed in one call, yet the toast, the reward of 10 and the event each come once.
  Player().IncreaseExp(200);
  EXPECT_EQ(Player().Level(), Managers::Player::Level(6, 5, 40, false));
  ASSERT_EQ(Components::Toast::Instance()->Items().size(), 1u);
  EXPECT_EQ(Components::Toast::Instance()->Items()[0]->textTip->text, "恭喜升级至6级！");
  EXPECT_EQ(Player().Diamonds(), 10);
  EXPECT_EQ(Heard().diamonds, std::vector<int>{10});
  ASSERT_EQ(Heard().exp.size(), 1u);
  EXPECT_TRUE(Heard().exp[0].IsLevelUp);
  EXPECT_EQ(Heard().exp[0].Level.LevelId(), 6);
  // The reward floats over the hero; it is not kept in the inventory.
  const auto& floating = Components::GetRewardText::Instance()->HandleItems();
  ASSERT_EQ(floating.size(), 1u);
  EXPECT_EQ(floating[0]->ProtoId(), kJadeId);
  EXPECT_EQ(floating[0]->Amount(), 10);
  EXPECT_TRUE(Player().Items().empty());
  Commit();
  EXPECT_EQ(Stored("KEY_EXP"), "200");
  EXPECT_EQ(Stored("KEY_DIAMONDS"), "10");

  // Within the level: an event without a level-up; nothing for 0 or less.
  Player().IncreaseExp(10);
  ASSERT_EQ(Heard().exp.size(), 2u);
  EXPECT_FALSE(Heard().exp[1].IsLevelUp);
  Player().IncreaseExp(0);
  Player().IncreaseExp(-40);
  EXPECT_EQ(Heard().exp.size(), 2u);
  EXPECT_EQ(Player().Exp(), 210);
}

TEST_F(Record, ARestartReadsBackWhatWasSaved) {
  Player().SetNickname("青衫客");
  Player().SetCoins(480);
  Player().SetDiamonds(7);
  // 80 is 35 + 40 + 5, so this climbs to level 3 and its reward of 10 joins the 7 diamonds set
  // above, making 17.
  Player().IncreaseExp(80);
  Restart();
  EXPECT_EQ(Player().Nickname(), "青衫客");
  EXPECT_EQ(Player().Coins(), 480);
  EXPECT_EQ(Player().Diamonds(), 17);
  EXPECT_EQ(Player().Exp(), 80);
  EXPECT_EQ(Player().Level(), Managers::Player::Level(3, 5, 40, false));
  // The restart builds a new listener before the player loads, so its empty list speaks for the
  // load alone.
  EXPECT_TRUE(Heard().coins.empty()) << "loading announces nothing";
}

TEST_F(Record, ANegativeSavedCountIsReadAsZeroWithOneLineAndKeptAside) {
  // Written straight to the settings, past the player's own setters, so that the restart finds a
  // count below zero in the store.
  Settings().Set<int>("KEY_COINS", -300);
  Settings().Set<int>("KEY_EXP", 90);
  // The expectation stands before the restart because the line is logged while the player loads.
  ExpectLog(Engine::LogType::Error, "The setting KEY_COINS cannot be read");
  Restart();
  EXPECT_EQ(Player().Coins(), 0);
  EXPECT_EQ(Player().Exp(), 90);
  Commit();
  EXPECT_EQ(Stored("KEY_COINS.unreadable"), "-300");
}

}  // namespace
}  // namespace RecordTests
