// Being hit on real characters: a hit through the damage formula with its number, red flash, hurt
// reaction and knock-back; poison ticks; the vine trap's timeline; and touch damage once an interval.
#include "game/characters/abilities/ability_attackable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/animation/skeleton_animation.h"
#include "engine/physics/collider.h"
#include "game/characters/abilities/ability_damage_on_touch.h"
#include "game/characters/body/character_model.h"
#include "game/characters/body/controller.h"
#include "game/characters/buffs/buff_manager.h"
#include "game/views/effects/imprisoned_effect.h"
#include "tests/game/characters/fight.h"

namespace CharacterTests {
namespace {

using Characters::AbilityDamageOnTouch;
using Characters::Character;
using Characters::Conditions;
using Characters::MovementStates;
using Components::ImprisonedEffect;
using Models::Enums::AttributeType;

class BeingHit : public Fight {
 protected:
  /// The shadow's slot: no animation tints it, so it shows the body's tint.
  static Engine::Color Tint(Character& c) { return c.Model()->Skeleton()->GetSkeleton().Slots()[0].baseColor; }
  // FindAll can still return effects that are already marked destroyed, so these are filtered out
  // and the count means live traps only.
  std::vector<ImprisonedEffect*> Traps() {
    std::vector<ImprisonedEffect*> live;
    for (ImprisonedEffect* trap : World().FindAll<ImprisonedEffect>()) {
      if (!trap->IsDestroyed()) live.push_back(trap);
    }
    return live;
  }
};

TEST_F(BeingHit, AHitGoesThroughTheFormulaAndShowsWhatItDid) {
  struct Case {
    const char* name;
    float power;
    float ratio;
    float invincible;
    float agility;
    bool numberShown;
    float shown;
    bool miss;
    float lost;
    bool hurt;
    bool knocked;
  };
  // The lost health keeps its fraction while the number shown is rounded up: 10.2 × 0.5 takes 5.1
  // and shows 6. The killing hit shows its full 100 although the target had only 60 to lose, and
  // it knocks back without playing the hurt reaction. A dodge still shows a number, marked as a
  // miss, whereas invincibility shows none.
  const std::vector<Case> cases = {
      {"invincible", 10.2f, 1, 1, 0, false, 0, false, 0, false, false},
      {"dodged", 10.2f, 1, 0, 1000, true, 0, true, 0, false, false},
      {"a hit", 10.2f, 1, 0, 0, true, 11, false, 10.2f, true, true},
      {"a half hit", 10.2f, 0.5f, 0, 0, true, 6, false, 5.1f, true, true},
      {"the killing hit", 100, 1, 0, 0, true, 100, false, 60, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new world, so the numbers, health and tint left by the case before cannot
    // reach its checks.
    Restart();
    Character& straw = Spawn(kStrawTarget, {0, 0});
    SetAttribute(straw, AttributeType::Invincible, c.invincible);
    SetAttribute(straw, AttributeType::Agility, c.agility);
    RunFrames(1);
    auto striker = Striker(c.power);
    // The knock-back column relies on this: the striker is given a knock coefficient of 1 so that
    // a landed hit leaves a pending impact on the controller.
    striker->Get(AttributeType::KnockCoefficient).BasicMap.AddOrUpdateValue("ATTR_KEY_BASIC", 1);
    const float before = straw.CurrentHealth();
    AttackableOf(straw).TakeDamage({1, 0, 0}, {0.1f, 0.5f, 0}, striker, c.ratio);
    EXPECT_NEAR(before - straw.CurrentHealth(), c.lost, 1e-4f);
    const auto numbers = Numbers();
    ASSERT_EQ(numbers.size(), c.numberShown ? 1u : 0u);
    if (c.numberShown) {
      EXPECT_EQ(numbers[0]->Value(), c.shown);
      EXPECT_EQ(numbers[0]->IsMiss(), c.miss);
      EXPECT_FALSE(numbers[0]->IsCritical());
    }
    // Comparing the two booleans checks both directions: the reaction must play where the case
    // says so and must not play where it doesn't.
    EXPECT_EQ(Playing(straw) == "main/0/hurt", c.hurt);
    EXPECT_EQ(Tint(straw) == (Engine::Color{1, 0, 0, 1}), c.hurt) << "the red flash";
    EXPECT_EQ(glm::length(straw.Controller()->PendingImpact()) > 0, c.knocked);
  }
}

TEST_F(BeingHit, TheFlashIsBriefAndTheHurtGivesTheLoopBackButNeverCutsAnAttack) {
  Character& straw = Spawn(kStrawTarget, {0, 0});
  RunFrames(1);
  AttackableOf(straw).TakeDamage({}, {}, Striker(5), 1);
  EXPECT_EQ(Playing(straw), "main/0/hurt");
  // The two effects end at different times: the tint is back to white 0.07 s after the hit, while
  // the hurt animation is given 0.17 s in all before the idle loop is expected.
  RunSeconds(0.07);
  EXPECT_EQ(Tint(straw), Engine::Color::White());
  RunSeconds(0.1);
  EXPECT_EQ(Playing(straw), "main/0/idle");

  // A new hit during the flash starts it again; cutting it short leaves the body white.
  AttackableOf(straw).TakeDamage({}, {}, Striker(5), 1);
  RunFrames(2);
  AttackableOf(straw).TakeDamage({}, {}, Striker(5), 1);
  EXPECT_EQ(Tint(straw), (Engine::Color{1, 0, 0, 1}));
  // The flash is cancelled while the body is still red, so the cancellation itself has to restore
  // the white; stopping the routine alone would leave the tint behind.
  AttackableOf(straw).CancelHurtCoroutines();
  RunFrames(1);
  EXPECT_EQ(Tint(straw), Engine::Color::White()) << "a flash cut short";

  Character& hero = Hero({3, 0});
  AutoAttackOf(hero).SetEnabled(false);
  RunFrames(1);
  // State and animation are both set by hand to put the hero in the middle of an attack. The hit
  // may then tint it but must leave the attack animation playing. Its auto attack is off so that
  // it cannot start an animation of its own.
  hero.MovementState()->ChangeState(MovementStates::Attacking);
  hero.Model()->UpdateAnimation("main/bow/0/normal/attack1", false);
  AttackableOf(hero).TakeDamage({}, {}, Striker(5), 1);
  EXPECT_EQ(Playing(hero), "main/bow/0/normal/attack1");
  EXPECT_EQ(Tint(hero), (Engine::Color{1, 0, 0, 1}));
}

TEST_F(BeingHit, PoisonTicksIgnoreInvincibilityAndMayKillButNotTwice) {
  Character& straw = Spawn(kStrawTarget, {0, 0});
  SetAttribute(straw, AttributeType::Invincible, 1);
  RunFrames(1);
  // The health lost is the exact 4.2, from 60 to 55.8, while the number is rounded up to 5. The
  // next tick of 100 is therefore more than enough to kill.
  AttackableOf(straw).PoisonedTakeEffect(4.2f);
  EXPECT_NEAR(straw.CurrentHealth(), 60 - 4.2f, 1e-4f);
  ASSERT_EQ(Numbers().size(), 1u);
  EXPECT_EQ(Numbers()[0]->Value(), 5);
  EXPECT_FALSE(Numbers()[0]->IsCritical());
  AttackableOf(straw).PoisonedTakeEffect(100);
  EXPECT_EQ(straw.CurrentCondition(), Conditions::Dead);
  // The target is already dead here: the number count stays at two, and a single death is reported
  // although two lethal ticks were applied.
  AttackableOf(straw).PoisonedTakeEffect(100);
  EXPECT_EQ(Numbers().size(), 2u) << "nothing more on the dead";
  RunFrames(1);
  EXPECT_EQ(Witnessed().deaths.size(), 1u);
}

// The potion's poison strikes through the attackable ability: 4 % of the maximum health, rounded up.
TEST_F(BeingHit, ThePotionsPoisonStrikesFourPercentOfTheMaximumRoundedUp) {
  Character& hero = Hero({0, 0});
  AutoAttackOf(hero).SetEnabled(false);
  SetAttribute(hero, AttributeType::MaxHealth, 310);
  // InitVariables follows the change of the maximum so that the hero starts from 310 health. Four
  // percent of that is 12.4, which is rounded up to 13.
  hero.Attributes().InitVariables();
  RunFrames(1);
  hero.Buffs()->AddPotionDebuff(1, 0.4f);
  // One frame is enough because the poison's first strike does not wait for the 0.4 s interval.
  RunFrames(1);
  EXPECT_FLOAT_EQ(hero.CurrentHealth(), 310 - 13);
  ASSERT_EQ(Numbers().size(), 1u);
  EXPECT_EQ(Numbers()[0]->Value(), 13);
}

// A vine shot at a real bandit traps it.
TEST_F(BeingHit, AVineShotTrapsABandit) {
  Character& bandit = Spawn(kBandit, {2, -0.2f});
  RunFrames(1);
  // The shot is told to strike the enemies' layer, so that it can hit the bandit.
  layers.attack = Tools::Helpers::LayerHelper::LayerEnemies;
  Fire(kVine, {0, 0.2f}, 0, 10, 6);
  ASSERT_TRUE(RunUntil([&] { return bandit.CurrentCondition() == Conditions::Imprisoned; }, 1));
  EXPECT_EQ(Traps().size(), 1u);
}

TEST_F(BeingHit, AVineTrapClosesHoldsAndOpensInItsDuration) {
  Character& straw = Spawn(kStrawTarget, {1, 2});
  RunFrames(1);
  AttackableOf(straw).Imprisoned({}, {}, 2);
  EXPECT_EQ(straw.CurrentCondition(), Conditions::Normal) << "the trap is still loading";
  ASSERT_TRUE(RunUntil([&] { return straw.CurrentCondition() == Conditions::Imprisoned; }, 0.2));
  // The hold is timed from the moment the condition changes, not from the call to Imprisoned, so
  // the time spent loading the effect is left out of the two seconds.
  const double held = World().Time().Time();
  ASSERT_EQ(Traps().size(), 1u);
  ImprisonedEffect& trap = *Traps()[0];
  EXPECT_EQ(trap.GetEntity().Position(), straw.GetEntity().Position());
  EXPECT_EQ(trap.skeletonAnim->Current(0).Name(), ImprisonedEffect::kCloseAnim);
  EXPECT_TRUE(straw.IsInvalid()) << "no target while trapped";
  // At 1.6 s into a hold of 2 s the vines already play their opening animation, but the character
  // is released only when the full time is over. The effect is read through a reference here, so
  // this has to come before the release, after which the trap disappears.
  RunSeconds(1.6);
  EXPECT_EQ(trap.skeletonAnim->Current(0).Name(), ImprisonedEffect::kOpenAnim);
  ASSERT_TRUE(RunUntil([&] { return straw.CurrentCondition() == Conditions::Normal; }, 1));
  EXPECT_NEAR(World().Time().Time() - held, 2, 3 * kFrame);
  RunFrames(1);
  EXPECT_TRUE(Traps().empty());
}

TEST_F(BeingHit, ASecondTrapRestartsTheWholeTime) {
  Character& straw = Spawn(kStrawTarget, {0, 0});
  RunFrames(1);
  AttackableOf(straw).Imprisoned({}, {}, 2);
  RunSeconds(1);
  // The clock is read just before the second call, one second into the first trap. If the first
  // timer still counted, the character would be free about one second after this point instead of
  // two.
  const double second = World().Time().Time();
  AttackableOf(straw).Imprisoned({}, {}, 2);
  // These frames let the first effect go and the second one load; the single trap found afterwards
  // shows that they do not pile up.
  RunFrames(2);
  EXPECT_EQ(Traps().size(), 1u) << "the first trap went";
  ASSERT_TRUE(RunUntil([&] { return straw.CurrentCondition() == Conditions::Normal; }, 3));
  // This time is measured from the call, so it includes loading, and the margin is four frames
  // where the test above allows three.
  EXPECT_NEAR(World().Time().Time() - second, 2, 4 * kFrame);
}

TEST_F(BeingHit, NoTrapForTheInvincibleOrTheDeadAndTheTrapNeverOutlivesItsHold) {
  Character& invincible = Spawn(kStrawTarget, {-2, 0});
  SetAttribute(invincible, AttributeType::Invincible, 1);
  Character& dead = Spawn(kStrawTarget, {2, 0});
  RunFrames(1);
  AttackableOf(invincible).Imprisoned({}, {}, 2);
  // The order matters: this target dies before the trap is asked for, while the one further down
  // dies after the request but before the effect has loaded.
  dead.DeductHealth(1000, false, false);
  AttackableOf(dead).Imprisoned({}, {}, 2);
  RunFrames(3);
  EXPECT_TRUE(Traps().empty());
  EXPECT_EQ(invincible.CurrentCondition(), Conditions::Normal);

  // Killed while the trap loads: the trap goes as soon as it is made.
  Character& loading = Spawn(kStrawTarget, {0, 3});
  RunFrames(1);
  AttackableOf(loading).Imprisoned({}, {}, 2);
  loading.DeductHealth(1000, false, false);
  RunFrames(3);
  EXPECT_TRUE(Traps().empty());

  // Frozen during the hold: the trap's end leaves it frozen.
  Character& frozen = Spawn(kStrawTarget, {0, -3});
  RunFrames(1);
  AttackableOf(frozen).Imprisoned({}, {}, 1);
  // The trap lasts 1 s, so at 0.4 s it is loaded and holding. The further second after the freeze
  // carries the test past the trap's end, where a careless release would set the condition back to
  // normal.
  RunSeconds(0.4);
  frozen.ConditionState()->ChangeState(Conditions::Frozen);
  RunSeconds(1);
  EXPECT_EQ(frozen.CurrentCondition(), Conditions::Frozen);
  EXPECT_TRUE(Traps().empty());
}

// The hero, who lies where it fell until revived: its death lets the vines go at once, and the trap's end
// does not stand it up.
TEST_F(BeingHit, DeathLetsTheVinesGoAndTheTrapDoesNotReviveTheHero) {
  Character& hero = Hero({0, 0});
  AutoAttackOf(hero).SetEnabled(false);
  // With one revival the dead hero stays in the world and later stands up again, which lets the
  // test tell a revival from a wrong release by the trap.
  SetAttribute(hero, AttributeType::NumOfRevive, 1);
  RunFrames(1);
  AttackableOf(hero).Imprisoned({}, {}, 0.8f);
  RunSeconds(0.3);
  ASSERT_EQ(hero.CurrentCondition(), Conditions::Imprisoned);
  hero.DeductHealth(10000, false, false);
  EXPECT_EQ(hero.CurrentCondition(), Conditions::Dead);
  // This is checked before another frame runs, so the hold must end within the killing call
  // itself; the effect's entity gets one frame to go.
  EXPECT_FALSE(AttackableOf(hero).IsImprisoning());
  RunFrames(1);
  EXPECT_TRUE(Traps().empty());
  // About 0.95 s have passed since the trap was set, beyond its 0.8 s. A release timer that
  // survived the death would have made the hero normal by now.
  RunSeconds(0.65);
  EXPECT_EQ(hero.CurrentCondition(), Conditions::Dead) << "still falling after the trap would have ended";
  ASSERT_TRUE(RunUntil([&] { return hero.CurrentCondition() == Conditions::Normal; }, 2)) << "revived";
  EXPECT_EQ(hero.CurrentHealth(), hero.MaximumHealth());
}

// Gives a bandit a touch-damage trigger and keeps the hero outside it until a test moves it in.
// Watch then turns the hero's loss of health into a list of times, so the tests can check when
// each hurt came and not only how many there were.
class Thorns : public BeingHit {
 protected:
  void SetUp() override {
    BeingHit::SetUp();
    Character& bandit = Spawn(kBandit, {0, 0});
    // Critical hits are ruled out for the bandit, and further down dodging for the hero, so that
    // chance does not alter the hurts being timed.
    SetAttribute(bandit, AttributeType::CriticalRate, 0);
    // The thorns: a trigger beside the bandit's own collider.
    auto& circle = bandit.GetEntity().AddComponent<Engine::CircleCollider>();
    circle.radius = 1;
    circle.isTrigger = true;
    // The collider is refreshed after its radius and trigger flag have been set, so that both
    // values are in place when it is rebuilt.
    circle.Refresh();
    touch = &bandit.GetEntity().AddComponent<AbilityDamageOnTouch>();
    touch->targetLayer = Tools::Helpers::LayerHelper::LayerPlayer;
    touch->interval = 1;
    // Five units away lies well outside the circle of radius 1, so nothing is hurt during the
    // frames that settle the scene.
    hero = &Hero({5, 0});
    AutoAttackOf(*hero).SetEnabled(false);
    SetAttribute(*hero, AttributeType::Agility, 0);
    RunFrames(2);
  }
  /// Runs for a while, writing down when the hero lost health.
  void Watch(double seconds) {
    const double until = World().Time().Time() + seconds;
    float health = hero->CurrentHealth();
    while (World().Time().Time() < until) {
      RunFrames(1);
      // A hurt is found by comparing health from one frame to the next, so two hurts in the same
      // frame would be written down as one. Health is stored again even when it rises, which keeps
      // a recovery from hiding a later loss.
      if (hero->CurrentHealth() < health) damaged.push_back(World().Time().Time());
      health = hero->CurrentHealth();
    }
  }
  // At 0.6 from the bandit the hero is within the trigger's radius of 1.
  void Enter() { hero->Controller()->Teleport({0.6f, 0, 0}); }
  void Leave() { hero->Controller()->Teleport({5, 0, 0}); }

  AbilityDamageOnTouch* touch = nullptr;
  Character* hero = nullptr;
  std::vector<double> damaged;
};

TEST_F(Thorns, WhoStaysIsHurtAtOnceAndThenOnceAnInterval) {
  Enter();
  const double entered = World().Time().Time();
  Watch(2.5);
  // With an interval of 1 s, the 2.5 s watched hold hurts at about 0, 1 and 2 seconds; the loop
  // below expects the i-th hurt i seconds after entering.
  ASSERT_EQ(damaged.size(), 3u);
  for (size_t i = 0; i < damaged.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(damaged[i] - entered, static_cast<double>(i), 2 * kFrame);
  }
  EXPECT_EQ(glm::length(hero->Controller()->PendingImpact()), 0) << "no knock-back";
}

TEST_F(Thorns, WhoComesBackSoonWaitsOutTheIntervalSinceItsLastHurt) {
  Enter();
  Watch(0.3);
  ASSERT_EQ(damaged.size(), 1u);
  const double first = damaged[0];
  Leave();
  Watch(0.5);
  Enter();
  // The hero is back about 0.8 s after entering, so the hurt should come some 0.2 s later. If
  // coming back reset the interval, it would come at once; if the interval started anew from the
  // return, it would come too late for the upper bound.
  Watch(1);
  ASSERT_EQ(damaged.size(), 2u);
  EXPECT_GE(damaged[1] - first, 1 - 1e-6);
  EXPECT_LE(damaged[1] - first, 1 + 2 * kFrame);
}

TEST_F(Thorns, OtherLayersAndAForbiddenAbilityHurtNobody) {
  touch->targetLayer = Tools::Helpers::LayerHelper::LayerEnemies;
  Enter();
  Watch(1.5);
  EXPECT_TRUE(damaged.empty());
  // The hero never leaves the circle between the two halves. With the right layer restored, the
  // missing permission is the only thing left to prevent the hurt.
  touch->targetLayer = Tools::Helpers::LayerHelper::LayerPlayer;
  touch->permitted = false;
  Watch(1.5);
  EXPECT_TRUE(damaged.empty());
}

}  // namespace
}  // namespace CharacterTests
