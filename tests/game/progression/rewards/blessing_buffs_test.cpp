// The blessings' buffs on the scene's hero, frame by frame: the charged shot from walking, rage growing as
// health falls, the golden bell's cycle, and the revival's invincibility showing the bell; and a buff of a
// hero that is gone hears nothing more.
#include <gtest/gtest.h>

#include "engine/scene/entity.h"
#include "game/characters/buffs/buff_manager.h"
#include "game/characters/buffs/potion_debuff.h"
#include "game/foundation/events/event_extensions.h"
#include "game/progression/roguelikes/buffs/buff_effects.h"
#include "game/progression/roguelikes/buffs/charge_attack.h"
#include "game/progression/roguelikes/buffs/completely_crazy.h"
#include "game/progression/roguelikes/buffs/golden_bell.h"
#include "tests/game/progression/rewards/rewards_fixture.h"

namespace RewardsTests {
namespace {

using Managers::Roguelikes::Buffs::ChargeAttack;
using Managers::Roguelikes::Buffs::ChargeCancelEventArgs;
using Managers::Roguelikes::Buffs::ChargedAttackEfx;
using Managers::Roguelikes::Buffs::CompletelyCrazy;
using Managers::Roguelikes::Buffs::GoldenBell;
using Managers::Roguelikes::Buffs::GoldenBellEfx;
using Models::Configs::DataMap;

class BlessingBuffs : public Rewards {
 protected:
  template <typename T>
  std::shared_ptr<T> Add(DataMap parameters) {
    auto buff = std::make_shared<T>(parameters);
    Hero().Buffs()->AddBuff(buff);
    return buff;
  }
  /// The joystick held to the right, or let go.
  static void Walk(bool walking) { Game().SetMovement(walking ? glm::vec2(1, 0) : glm::vec2(0.0f)); }
  static void BowAttack() {
    // Raises the attack event in the hero's name without a shot, so a charge can be spent without
    // a bow or an enemy.
    Managers::Event::EventExtensions::FindBus()->Trigger(Engine::Ref<Engine::Object>(&Hero()), ChargeCancelEventArgs{});
  }
  template <typename T>
  static bool Shown() {
    // An effect that is not there and one that is switched off both count as not shown.
    T* effect = Hero().GetEntity().GetComponentInChildren<T>(true);
    return effect && effect->GetEntity().ActiveSelf();
  }
  static float Powerful() { return Hero().Attributes().PowerfulAttack().Float(); }
  static bool Invincible() { return Hero().Attributes().Invincible().IsValid(); }
};

TEST_F(BlessingBuffs, WalkingChargesTheShotAndABowAttackSpendsIt) {
  // The first 1.5 s of walking falls short of the 2 s charge time; the later 0.6 s brings it to
  // 2.1 s.
  auto charge = Add<ChargeAttack>({{"ChargeTime", 2}, {"DamageMultiplier", 2.5f}});
  Walk(true);
  RunSeconds(1.5);
  Walk(false);
  RunSeconds(1);
  EXPECT_NEAR(charge->WalkTime(), 1.5f, 0.02f) << "standing still neither adds nor resets";
  EXPECT_EQ(Powerful(), 0);
  EXPECT_FALSE(Shown<ChargedAttackEfx>());

  Walk(true);
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(Powerful(), 2.5f);
  EXPECT_TRUE(Shown<ChargedAttackEfx>());

  BowAttack();
  EXPECT_EQ(Powerful(), 0);
  EXPECT_FALSE(Shown<ChargedAttackEfx>());
  EXPECT_EQ(charge->WalkTime(), 0);
  // The count starts again from nothing.
  RunSeconds(1);
  // The hero has kept walking since the second Walk(true), so the count runs on by itself: 1 s is
  // too little, 2.1 s charges again.
  EXPECT_EQ(Powerful(), 0);
  RunSeconds(1.1);
  EXPECT_FLOAT_EQ(Powerful(), 2.5f);
}

TEST_F(BlessingBuffs, TheHerosNextBowShotSpendsTheCharge) {
  Player().WearEquipment(Give(RecordTests::kBowNormal));
  Add<ChargeAttack>({{"ChargeTime", 2}, {"DamageMultiplier", 2.5f}});
  Walk(true);
  RunSeconds(2.1);
  Walk(false);
  ASSERT_FLOAT_EQ(Powerful(), 2.5f);
  // A bandit within reach: the hero, standing still, shoots it with the charged bow.
  SpawnEnemy(Hero().GetEntity().Position() + glm::vec3(1.5f, 0, 0));
  ASSERT_TRUE(RunUntil([] { return Powerful() == 0; }, 5));
  EXPECT_FALSE(Shown<ChargedAttackEfx>());
}

TEST_F(BlessingBuffs, PoisonStrikesFourPercentAtOnceThenAboutEverySecondButNotThroughInvincibility) {
  for (const bool invincible : {false, true}) {
    SCOPED_TRACE(invincible);
    Characters::Character& bandit = SpawnEnemy({-4.0f, invincible ? 6.0f : -6.0f, 0});
    bandit.EnableAI(false);
    Characters::CharacterAttributes& attrs = bandit.Attributes();
    // With 1000 as the maximum, each strike of 4 percent takes 40. InitVariables has to follow, so
    // that the current health starts from the new maximum.
    attrs.MaxHealth().BasicMap.AddOrUpdateValue(Characters::AttributeValue::kBasicKey, 1000);
    attrs.InitVariables();
    if (invincible) attrs.Invincible().BonusMap.AddValue(1);
    bandit.Buffs()->AddPotionDebuff(5, 1);
    RunFrames(1);
    EXPECT_FLOAT_EQ(bandit.CurrentHealth(), invincible ? 1000 : 960) << "the first strike comes at once";
    RunSeconds(1.1);
    EXPECT_FLOAT_EQ(bandit.CurrentHealth(), invincible ? 1000 : 920);
    // Strikes at about 0, 1, 2, 3 and 4 s; the poison is over at 5 s.
    RunSeconds(5);
    // Five strikes of 40 leave 800: the share is taken from the maximum, since 4 percent of the
    // 960 left after the first strike would be 38.4 and not 40. An invincible bandit loses
    // nothing, yet its poison runs out just the same.
    EXPECT_FLOAT_EQ(bandit.CurrentHealth(), invincible ? 1000 : 800);
    EXPECT_EQ(bandit.Buffs()->FindBuf<Characters::PotionDebuff>(), nullptr);
  }
}

TEST_F(BlessingBuffs, RageGrowsWithEachShareOfHealthLost) {
  Add<CompletelyCrazy>({{"IncreaseRatio", 0.1f}, {"LossRatio", 0.2f}});
  const float max = Hero().MaximumHealth();
  // The bonus is 0.1 for each whole 0.2 of the maximum lost: at 0.55 the loss is 0.45, two whole
  // shares, so 0.2; at 0.1 it is 0.9, four shares, so 0.4. The health goes down and up to show
  // that the bonus is worked out anew and not added up.
  const std::vector<std::pair<float, float>> cases = {{1.0f, 0}, {0.55f, 0.2f}, {0.79f, 0.1f}, {0.1f, 0.4f}, {1.0f, 0}};
  for (const auto& [health, bonus] : cases) {
    SCOPED_TRACE(health);
    Hero().Attributes().SetHealth(max * health);
    RunFrames(1);
    EXPECT_NEAR(Hero().Attributes().AttackSpeed().BonusRateMap.Sum(), bonus, 1e-6f);
  }
}

TEST_F(BlessingBuffs, TheGoldenBellRingsAfterTenSecondsForThree) {
  Add<GoldenBell>({{"Duration", 3}, {"Interval", 10}});
  // The seconds at which the bell comes and goes over 30 s of play.
  std::vector<double> changes;
  bool ringing = false;
  double time = 0;
  for (int frame = 0; frame < 30 * 60; ++frame) {
    RunFrames(1);
    time += kFrame;
    // Checked on every frame: the effect and the invincibility must come and go together, not a
    // frame apart.
    ASSERT_EQ(Shown<GoldenBellEfx>(), Invincible());
    if (Invincible() != ringing) {
      ringing = Invincible();
      changes.push_back(time);
    }
  }
  // The changes fall near 10, 13, 23 and 26 s; the next ring would come at 36 s, past the 30 s
  // played. The interval is counted from the end of a ring, not from its start.
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_NEAR(changes[0], 10, 0.1);
  EXPECT_NEAR(changes[1] - changes[0], 3, 0.1);
  EXPECT_NEAR(changes[2] - changes[1], 10, 0.1);
  EXPECT_NEAR(changes[3] - changes[2], 3, 0.1);
}

TEST_F(BlessingBuffs, ARevivalShowsTheBellForThreeSeconds) {
  // The added revival lets the killed hero come back. No bell blessing is given, so the bell seen
  // below belongs to the revival.
  Hero().Attributes().NumOfRevive().BonusMap.AddValue(1);
  Kill(Hero());
  ASSERT_TRUE(RunUntil([] { return Hero().CurrentCondition() == Characters::Conditions::Normal; }, 10));
  RunFrames(1);
  EXPECT_TRUE(Invincible());
  EXPECT_TRUE(Shown<GoldenBellEfx>());
  // The checks at about 2.8 s and 3.2 s enclose the 3 s from both sides.
  RunSeconds(2.8);
  EXPECT_TRUE(Shown<GoldenBellEfx>());
  RunSeconds(0.4);
  EXPECT_FALSE(Invincible());
  EXPECT_FALSE(Shown<GoldenBellEfx>());
}

TEST_F(BlessingBuffs, AChargeOfAHeroThatIsGoneHearsNoMoreAttacks) {
  // Held weakly, so that the test itself does not keep the old buff alive and the last check can
  // see it freed.
  std::weak_ptr<ChargeAttack> old = Add<ChargeAttack>({{"ChargeTime", 2}, {"DamageMultiplier", 2.5f}});
  // The scene's session and hero go; a new one comes with its own hero.
  Game().GetEntity().Destroy();
  RunFrames(1);
  MakeSession();
  auto fresh = Add<ChargeAttack>({{"ChargeTime", 2}, {"DamageMultiplier", 2.5f}});
  Walk(true);
  RunSeconds(2.1);
  ASSERT_FLOAT_EQ(Powerful(), 2.5f);
  // A subscription left behind by the old buff would be reached by this event.
  BowAttack();
  EXPECT_EQ(Powerful(), 0);
  EXPECT_TRUE(old.expired()) << "the old hero's buffs went with it";
}

}  // namespace
}  // namespace RewardsTests
