// Buffs on a real character: the order of their ticks, a buff that ends in its own tick, the container
// switched off and on, and the renewal of poison.
#include "game/characters/buffs/buff_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/buffs/potion_debuff.h"
#include "tests/game/characters/arena.h"

namespace CharacterTests {
namespace {

using Characters::BuffManager;
using Characters::CharacterBuff;
using Characters::PotionDebuff;

/// A buff that writes down what happens to it, and ends itself after `lifetime` ticks when it has one.
class Diary final : public CharacterBuff {
 public:
  // The log is held by reference and has to outlive the buff; in these tests it belongs to the
  // fixture.
  Diary(std::string name, std::vector<std::string>& log, int lifetime = -1)
      : _name(std::move(name)), _log(log), _lifetime(lifetime) {}
  void Update() override {
    _log.push_back(_name + " tick");
    // The count is lowered before it is compared, so a lifetime of 1 ends in the first tick. The
    // default of -1 moves away from zero and thus sets no end. End is called from inside the
    // buff's own tick, which is the case the container must cope with.
    if (--_lifetime == 0) End();
  }
  void OnEnable() override { _log.push_back(_name + " on"); }
  void OnDisable() override { _log.push_back(_name + " off"); }

 private:
  std::string _name;
  std::vector<std::string>& _log;
  int _lifetime;
};

class Buffs : public Arena {
 protected:
  void SetUp() override {
    Arena::SetUp();
    hero = &Spawn(kHero, {0, 0});
    buffs = hero->Buffs();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the pointer
    // unchecked.
    ASSERT_NE(buffs, nullptr);
  }
  Characters::Character* hero = nullptr;
  BuffManager* buffs = nullptr;
  std::vector<std::string> log;
};

TEST_F(Buffs, TheyTickNewestFirstAndOneThatEndsLeavesTheOthersTheirTick) {
  buffs->AddBuff(std::make_shared<Diary>("old", log));
  buffs->AddBuff(std::make_shared<Diary>("brief", log, 1));
  buffs->AddBuff(std::make_shared<Diary>("new", log));
  RunFrames(1);
  // The middle buff removes itself during the round, and the older one must still get its tick. No
  // "on" appears, as adding a buff to a running container does not call OnEnable.
  EXPECT_EQ(log, (std::vector<std::string>{"new tick", "brief tick", "brief off", "old tick"}));
  EXPECT_EQ(buffs->Buffs().size(), 2u) << "removed in the frame it ended";
}

TEST_F(Buffs, TheSameKindTwiceIsTwoBuffsAndTheNewestIsFound) {
  auto first = std::make_shared<Diary>("a", log);
  auto second = std::make_shared<Diary>("b", log);
  buffs->AddBuff(first);
  buffs->AddBuff(second);
  RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"b tick", "a tick"}));
  EXPECT_EQ(buffs->FindBuf<Diary>(), second);
  EXPECT_EQ(buffs->FindBuf<PotionDebuff>(), nullptr);
}

TEST_F(Buffs, SwitchingTheContainerOffAndOnTellsEachBuffOnceAndStopsTheTicks) {
  buffs->AddBuff(std::make_shared<Diary>("a", log));
  buffs->AddBuff(std::make_shared<Diary>("b", log));
  buffs->SetEnabled(false);
  RunFrames(3);
  buffs->SetEnabled(true);
  // Switching goes in the order of adding, the opposite of the ticks. The three frames while
  // disabled add nothing, so one more frame brings the four entries to six.
  EXPECT_EQ(log, (std::vector<std::string>{"a off", "b off", "a on", "b on"}));
  RunFrames(1);
  EXPECT_EQ(log.size(), 6u);
}

TEST_F(Buffs, ASecondPoisoningRenewsTheFirst) {
  buffs->AddPotionDebuff(3, 1);
  RunSeconds(0.5);
  auto poison = buffs->FindBuf<PotionDebuff>();
  ASSERT_NE(poison, nullptr);
  EXPECT_GT(poison->UsedTime(), 0.4f);
  buffs->AddPotionDebuff(1, 0.4f);
  EXPECT_EQ(buffs->Buffs().size(), 1u);
  // The renewal changes the existing buff: its used time starts again and it takes the new
  // interval of 0.4, but the request for 1 s does not shorten the duration of 3.
  EXPECT_EQ(poison->Duration(), 3);
  EXPECT_EQ(poison->UsedTime(), 0);
  EXPECT_FLOAT_EQ(poison->Interval(), 0.4f);
}

TEST_F(Buffs, PoisonStrikesAtOnceThenEachIntervalAndEndsWithItsTimeOrItsOwner) {
  buffs->AddPotionDebuff(1, 0.4f);
  auto poison = buffs->FindBuf<PotionDebuff>();
  RunFrames(1);
  EXPECT_EQ(poison->Strikes(), 1) << "the first strike is immediate";
  RunSeconds(1.1);
  // Strikes fall at about 0, 0.4 and 0.8 s; the next would be due at 1.2 s, after the duration of
  // 1 s. The pointer fetched earlier is still read here, although the manager no longer finds the
  // buff.
  EXPECT_EQ(poison->Strikes(), 3);
  EXPECT_EQ(buffs->FindBuf<PotionDebuff>(), nullptr);

  buffs->AddPotionDebuff(10, 1);
  RunFrames(1);
  hero->DeductHealth(10000, false, false);
  // Only 1.2 of the 10 seconds have passed, so the buff cannot have run out by itself.
  RunSeconds(1.2);
  EXPECT_EQ(buffs->FindBuf<PotionDebuff>(), nullptr) << "ended by its owner's death";
}

}  // namespace
}  // namespace CharacterTests
