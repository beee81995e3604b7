// The blessing draw and what each kind of blessing does to the hero: cards of distinct groups drawn by
// weight, blessings taken once leaving the pool, and the bonuses, buffs and the death contract applied.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "game/characters/buffs/buff_manager.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/progression/roguelikes/buffs/charge_attack.h"
#include "game/progression/roguelikes/buffs/completely_crazy.h"
#include "game/progression/roguelikes/buffs/golden_bell.h"
#include "tests/game/progression/rewards/rewards_fixture.h"

namespace RewardsTests {
namespace {

using Managers::RoguelikeManager;
using Models::Configs::RogueLikeSkill;
using Models::Enums::AttributeType;
using Type = Models::Enums::RogueLikeSkillType;

class BlessingDraw : public Rewards {
 protected:
  /// The pool a test draws from, in place of the shipped one.
  RoguelikeManager& UsePool(std::vector<RogueLikeSkill> skills) {
    // The entries must be in place before Initialize, which fills the manager's pool from them.
    Managers::GameEntry::Configs()->rogueLikeSkillConfigs.skills = std::move(skills);
    RoguelikeManager& manager = *RoguelikeManager::Instance();
    manager.Initialize();
    return manager;
  }
  // Order and repeats are kept, so a blessing taken twice appears twice.
  static std::vector<int> Ids(const RoguelikeManager::SkillList& cards) {
    std::vector<int> ids;
    for (const RogueLikeSkill* card : cards) ids.push_back(card->id);
    return ids;
  }
};

TEST_F(BlessingDraw, AGroupGivesOneCardPerShowing) {
  // All three entries are in group 7, so the first card shuts out the other two and the showing
  // ends with one card of the three asked for.
  RoguelikeManager& manager = UsePool(
      {Blessing(1, 7, Type::BasicValueBonus), Blessing(2, 7, Type::BasicValueBonus), Blessing(3, 7, Type::GoldenBell)});
  // Two of the three draws find no eligible entry, and each logs its own line, so the line is
  // expected twice.
  ExpectLog(Engine::LogType::Error, "技能生成失败");
  ExpectLog(Engine::LogType::Error, "技能生成失败");
  EXPECT_EQ(manager.GenRoguelikeSkills(3).size(), 1u);
}

TEST_F(BlessingDraw, CardsOfAShowingNeverShareAGroupAndDrawingLeavesThePool) {
  // Five entries in four groups, so three distinct groups can always be found. Entries 1 and 3 can
  // be taken only once, but being shown does not take them, so the pool still has five at the end.
  RoguelikeManager& manager =
      UsePool({Blessing(1, 1, Type::BasicValueBonus, false), Blessing(2, 1, Type::BasicValueBonus),
               Blessing(3, 2, Type::BasicValueBonus, false, 2), Blessing(4, 3, Type::BasicValueBonus),
               Blessing(5, 4, Type::BasicValueBonus, true, 3)});
  std::set<int> seen;
  for (int showing = 0; showing < 300; ++showing) {
    const auto cards = manager.GenRoguelikeSkills(3);
    ASSERT_EQ(cards.size(), 3u);
    std::set<int> groups;
    for (const RogueLikeSkill* card : cards) {
      groups.insert(card->group);
      seen.insert(card->id);
    }
    ASSERT_EQ(groups.size(), 3u) << "a group twice in one showing";
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(manager.Pool().size(), 5u);
}

TEST_F(BlessingDraw, TheWeightOfADrawnGroupPassesToTheNextEntry) {
  // Weights 1, 1, 2 with the first two in one group: the second is drawn in later showings, never beside
  // the first.
  const std::vector<RogueLikeSkill> skills = {Blessing(1, 1, Type::BasicValueBonus),
                                              Blessing(2, 1, Type::BasicValueBonus),
                                              Blessing(3, 2, Type::BasicValueBonus, true, 2)};
  RoguelikeManager& manager = UsePool(skills);
  int secondDrawn = 0;
  for (int showing = 0; showing < 200; ++showing) {
    // Two cards from two groups means that entry 3 is in every showing and the other place goes to
    // 1 or 2.
    const auto ids = Ids(manager.GenRoguelikeSkills(2));
    ASSERT_EQ(ids.size(), 2u);
    const bool first = std::ranges::find(ids, 1) != ids.end();
    const bool second = std::ranges::find(ids, 2) != ids.end();
    EXPECT_FALSE(first && second);
    secondDrawn += second ? 1 : 0;
  }
  EXPECT_GT(secondDrawn, 0);

  // The static draw itself: with the first card's group taken, a throw that lands on it goes on to the next
  // eligible entry, and a non-reproducible pick leaves the working pool.
  RoguelikeManager::SkillList working;
  for (const RogueLikeSkill& skill : Managers::GameEntry::Configs()->rogueLikeSkillConfigs.skills)
    working.push_back(&skill);
  // With group 1 taken only entry 3 is eligible. Of the total weight of 4, a throw on entry 1 or 2
  // must pass on to it and not give null. Entry 3 is reproducible, so the 50 picks do not use it
  // up.
  const RoguelikeManager::SkillList taken = {working[0]};
  Engine::Random random(5);
  for (int i = 0; i < 50; ++i) {
    const RogueLikeSkill* card = RoguelikeManager::GenRoguelikeSkill(working, taken, random);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->group, 2);
  }
}

TEST_F(BlessingDraw, ABlessingTakenOnceNeverComesBackAndAReproducibleOneStacks) {
  RoguelikeManager& manager = UsePool({Blessing(1, 1, Type::BasicValueBonus, false),
                                       Blessing(2, 2, Type::BasicValueBonus), Blessing(3, 3, Type::BasicValueBonus)});
  const auto& skills = Managers::GameEntry::Configs()->rogueLikeSkillConfigs.skills;
  manager.ApplyRoguelikeSkill(skills[0]);
  manager.ApplyRoguelikeSkill(skills[1]);
  manager.ApplyRoguelikeSkill(skills[1]);
  EXPECT_EQ(Ids(manager.RogueLikeSkills()), (std::vector<int>{1, 2, 2}));
  // Entry 1 left the pool when it was applied; entry 2 stays even after two applications.
  EXPECT_EQ(Ids(manager.Pool()), (std::vector<int>{2, 3}));
  for (int showing = 0; showing < 100; ++showing) {
    for (int id : Ids(manager.GenRoguelikeSkills(2))) ASSERT_NE(id, 1);
  }
}

TEST_F(BlessingDraw, EachKindAppliesToTheHero) {
  RogueLikeSkill strength = Blessing(1, 1, Type::BasicValueBonus);
  // The flag tells a rate from a flat amount: 0.5 with true makes the power 1.5 times its value, 8
  // with false adds 8 to the defense.
  strength.basicValueBonus[AttributeType::AttackPower] = {0.5f, true};
  strength.basicValueBonus[AttributeType::Defense] = {8, false};
  RogueLikeSkill rage = Blessing(2, 2, Type::CompletelyCrazy, false);
  rage.otherData = {{"IncreaseRatio", 0.1f}, {"LossRatio", 0.2f}};
  RogueLikeSkill charge = Blessing(3, 3, Type::ChargeAttack, false);
  charge.otherData = {{"ChargeTime", 2}, {"DamageMultiplier", 2.5f}};
  RogueLikeSkill bell = Blessing(4, 4, Type::GoldenBell, false);
  bell.otherData = {{"Duration", 3}, {"Interval", 10}};
  RogueLikeSkill contract = Blessing(5, 5, Type::DeathContract, false);
  contract.otherData = {{"ConsumptionRatio", 0.2f}};
  RogueLikeSkill emptyContract = Blessing(6, 6, Type::DeathContract, false);
  RoguelikeManager& manager = UsePool({strength, rage, charge, bell, contract, emptyContract});
  // The entries are read back from the configuration in the order given above, so index 0 is id 1
  // and index 5 is id 6.
  const auto& pool = Managers::GameEntry::Configs()->rogueLikeSkillConfigs.skills;

  Characters::CharacterAttributes& attrs = Hero().Attributes();
  // Taken before the first blessing, since the later checks compare with the hero's own values and
  // not with fixed numbers.
  const float power = attrs.AttackPower().Float();
  const float defense = attrs.Defense().Float();
  const float maxHealth = attrs.MaxHealth().Float();
  const int revives = attrs.NumOfRevive().Int();

  manager.ApplyRoguelikeSkill(pool[0]);
  EXPECT_FLOAT_EQ(attrs.AttackPower().Float(), power * 1.5f);
  EXPECT_FLOAT_EQ(attrs.Defense().Float(), defense + 8);

  // Indexes 1 to 3 are rage, charge and bell. Here it is enough that each buff is on the hero, as
  // their effects show only over time or with lost health.
  for (std::size_t i = 1; i <= 3; ++i) manager.ApplyRoguelikeSkill(pool[i]);
  Characters::BuffManager& buffs = *Hero().Buffs();
  EXPECT_NE(buffs.FindBuf<Managers::Roguelikes::Buffs::CompletelyCrazy>(), nullptr);
  EXPECT_NE(buffs.FindBuf<Managers::Roguelikes::Buffs::ChargeAttack>(), nullptr);
  EXPECT_NE(buffs.FindBuf<Managers::Roguelikes::Buffs::GoldenBell>(), nullptr);

  // The death contract at 0.2: four fifths of the maximum health for one more revival.
  manager.ApplyRoguelikeSkill(pool[4]);
  EXPECT_FLOAT_EQ(attrs.MaxHealth().Float(), maxHealth * 0.8f);
  EXPECT_EQ(attrs.NumOfRevive().Int(), revives + 1);
  // Without a positive ratio it changes nothing.
  manager.ApplyRoguelikeSkill(pool[5]);
  // This contract carries no ConsumptionRatio, so the health stays at four fifths and does not
  // shrink a second time.
  EXPECT_FLOAT_EQ(attrs.MaxHealth().Float(), maxHealth * 0.8f);
  EXPECT_EQ(attrs.NumOfRevive().Int(), revives + 1);
  // A blessing without effect is recorded as taken all the same, so all six are listed.
  EXPECT_EQ(manager.RogueLikeSkills().size(), 6u);
}

TEST_F(BlessingDraw, TheShippedPoolDrawsThreeCards) {
  RoguelikeManager& manager = *RoguelikeManager::Instance();
  // The shipped pool must keep entries in at least three groups, or a showing would come up short
  // here. Nothing is applied between the showings, so the pool stays the same through all 50.
  for (int showing = 0; showing < 50; ++showing) ASSERT_EQ(manager.GenRoguelikeSkills(3).size(), 3u);
}

}  // namespace
}  // namespace RewardsTests
