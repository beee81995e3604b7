// The hero's auto-attack on the real hero, steered through the joystick: it attacks only while standing
// still with a target inside bullet range, once a cooldown of 1 / attack speed; walking cuts an attack
// short, and one cut before its arrow is loosed costs no cooldown.
#include "game/characters/ai/player_ai.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/characters/attacks/attack_action.h"
#include "game/characters/attacks/player/player_weapon_actions.h"
#include "game/characters/body/character_model.h"
#include "game/characters/core/session_link.h"
#include "tests/game/characters/fight.h"

namespace CharacterTests {
namespace {

using Characters::Character;
using Characters::MovementStates;
using Models::Enums::AttributeType;

class AutoAttack : public Fight {
 protected:
  /// A bandit that stands, never dodges and is not knocked out of range.
  Character& Bandit(glm::vec2 at) {
    Character& bandit = Spawn(kBandit, at);
    SetAttribute(bandit, AttributeType::Agility, 0);
    SetAttribute(bandit, AttributeType::AntiKnockCoefficient, 1);
    return bandit;
  }
  // The times at which the hero entered Attacking, in order. An attack that is cut short counts as
  // well, so the gaps between entries measure the cooldown.
  std::vector<double> Attacks(Character& hero) { return Heard().TimesOf(hero.GetEntity(), MovementStates::Attacking); }
};

TEST_F(AutoAttack, HoldingTheStickWithAnEnemyInRangeOnlyWalks) {
  Character& hero = Hero({0, 0});
  Character& bandit = Bandit({3, 0});
  // A wall just above, so that the hero walks into it and the bandit stays in range however long it walks.
  AddWall({0, 1}, {4, 0.4f});
  Characters::SessionLink::SetMovement({0, 1});
  // One frame for the stick to take effect before walking is demanded of every frame.
  RunFrames(1);
  const double until = World().Time().Time() + 2;  // past the first cooldown
  // State and animation are checked in each frame, because an attack that starts and is cut at
  // once would not show in a check at the end.
  while (World().Time().Time() < until) {
    RunFrames(1);
    ASSERT_EQ(hero.CurrentMovement(), MovementStates::Walking) << "at " << World().Time().Time();
    ASSERT_EQ(Playing(hero), "main/0/walk") << "at " << World().Time().Time();
  }
  EXPECT_TRUE(Attacks(hero).empty());
  EXPECT_EQ(bandit.CurrentHealth(), bandit.MaximumHealth());
  EXPECT_TRUE(BulletsInFlight().empty());
}

// The attack is cut while the bow is still being drawn. It must neither hurt the bandit nor use up
// the cooldown, so the next attack may follow as soon as the stick is released.
TEST_F(AutoAttack, WalkingDuringTheDrawCostsNoDamageAndTheNextAttackComesAsSoonAsItStops) {
  Character& hero = Hero({0, 0});
  Character& bandit = Bandit({3, 0});
  ASSERT_TRUE(RunUntil([&] { return hero.CurrentMovement() == MovementStates::Attacking; }, 2));
  Characters::AttackAction* bow = AttackOf(hero).PreviousAction();
  ASSERT_NE(dynamic_cast<Characters::ActionPlayerBow*>(bow), nullptr);
  RunFrames(2);
  ASSERT_FALSE(bow->IsAttackLaunched()) << "still drawing";
  HoldJoystick({0, 1}, 0.1);
  EXPECT_EQ(hero.CurrentMovement(), MovementStates::Walking);
  EXPECT_FALSE(bow->IsAttackLaunched());
  ReleaseJoystick();
  const double stopped = World().Time().Time();
  ASSERT_TRUE(RunUntil([&] { return hero.CurrentMovement() == MovementStates::Attacking; }, 1));
  // Three frames allow for the change from walking to standing and are far below the one-second
  // cooldown.
  EXPECT_LE(World().Time().Time() - stopped, 3 * kFrame) << "no cooldown to wait for";
  // The attack that was cut and the one that replaced it.
  EXPECT_EQ(Attacks(hero).size(), 2u);
  EXPECT_EQ(bandit.CurrentHealth(), bandit.MaximumHealth()) << "the first arrow never left";
}

// The counterpart of the test above: here the arrow has left before the hero walks, so the attack
// counts in full, and neither its hit nor its cooldown is lost.
TEST_F(AutoAttack, WalkingAfterTheReleaseLetsTheArrowLandAndKeepsTheCooldown) {
  Character& hero = Hero({0, 0});
  Character& bandit = Bandit({3, 0});
  ASSERT_TRUE(RunUntil([&] { return hero.CurrentMovement() == MovementStates::Attacking; }, 2));
  const double started = Attacks(hero).back();
  Characters::AttackAction* bow = AttackOf(hero).PreviousAction();
  ASSERT_TRUE(RunUntil([&] { return bow->IsAttackLaunched(); }, 1));
  HoldJoystick({0, 1}, 0.05);
  ReleaseJoystick();
  ASSERT_TRUE(RunUntil([&] { return bandit.CurrentHealth() < bandit.MaximumHealth(); }, 1)) << "the arrow lands";
  ASSERT_TRUE(RunUntil([&] { return Attacks(hero).size() == 2; }, 2));
  // At the hero's attack speed of 1 the cooldown is 1 / 1 = 1 second, measured from start to start
  // and not from the moment of the cut. The small tolerance absorbs rounding; the upper limit
  // leaves two frames for noticing that the time is up.
  EXPECT_GE(Attacks(hero).back() - started, 1 - 1e-6) << "the cooldown counts from the cut attack";
  EXPECT_LE(Attacks(hero).back() - started, 1 + 2 * kFrame);
}

TEST_F(AutoAttack, AtAttackSpeedTwoAnAttackStartsEveryHalfSecondAtMost) {
  Character& hero = Hero({0, 0});
  // A speed of 2 gives a cooldown of 1 / 2 = 0.5 seconds.
  SetAttribute(hero, AttributeType::AttackSpeed, 2);
  AddPost("Target", {3, 0.42f});
  RunSeconds(4);
  const std::vector<double> attacks = Attacks(hero);
  // Four seconds have room for about eight starts; one fewer is accepted for the delay before the
  // first and the frames lost between attacks.
  ASSERT_GE(attacks.size(), 7u);
  for (size_t i = 1; i < attacks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(attacks[i] - attacks[i - 1], 0.5 - 1e-6);
    EXPECT_LE(attacks[i] - attacks[i - 1], 0.5 + 2 * kFrame) << "the next starts as soon as it may";
  }
  // The last arrow may still be in flight when the time is up.
  EXPECT_GE(hits.size(), attacks.size() - 1);
}

// The distance is taken from the hero's heart to the target's position, strictly below the range.
TEST_F(AutoAttack, ATargetExactlyAtBulletRangeIsNotAttacked) {
  struct Case {
    float distance;
    bool attacked;
  };
  for (const Case& c : {Case{7, false}, Case{6.99f, true}}) {
    SCOPED_TRACE(c.distance);
    Restart();
    Character& hero = Hero({0, 0});
    SetAttribute(hero, AttributeType::BulletRange, 7);
    // The hunting range lies beyond both distances, so the hero aims at the post in either case
    // and only the bullet range can hold the attack back.
    SetAttribute(hero, AttributeType::HuntingRange, 10);
    RunFrames(1);
    // The post is placed from the heart's actual position and at its height, so the distance is
    // the one in the table: 7 is refused and 6.99 accepted.
    const glm::vec3 heart = hero.Model()->Heart()->Position();
    AddPost("Target", {heart.x + c.distance, heart.y});
    RunSeconds(1.5);
    EXPECT_EQ(!Attacks(hero).empty(), c.attacked);
    EXPECT_EQ(AimOf(hero).Target() != nullptr, true) << "aimed at either way";
  }
}

// Each row forces a condition and a movement state on a hero that has a target in range, then
// looks for signs of an attack. The state is set directly, with no real dash or attack behind it,
// so only the auto-attack's own check is tested.
TEST_F(AutoAttack, OnlyAStandingHeroThatMayMoveOrIsTrappedAttacks) {
  struct Case {
    const char* name;
    Characters::Conditions condition;
    MovementStates movement;
    bool attacks;
  };
  const std::vector<Case> cases = {
      {"standing", Characters::Conditions::Normal, MovementStates::Idle, true},
      {"trapped and standing", Characters::Conditions::Imprisoned, MovementStates::Idle, true},
      {"frozen", Characters::Conditions::Frozen, MovementStates::Idle, false},
      {"dashing", Characters::Conditions::Normal, MovementStates::Dashing, false},
      {"already attacking", Characters::Conditions::Normal, MovementStates::Attacking, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Character& hero = Hero({0, 0});
    AddPost("Target", {3, 0.42f});
    // This wait must end before the first attack, or the rows that expect none would already find
    // an attack time or an arrow.
    RunSeconds(0.5);
    hero.ConditionState()->ChangeState(c.condition);
    hero.MovementState()->ChangeState(c.movement);
    RunSeconds(1);
    EXPECT_EQ(AutoAttackOf(hero).AttackTime() > 0, c.attacks);
    // An arrow that is still flying proves an attack as well as one that has hit.
    EXPECT_EQ(!hits.empty() || !BulletsInFlight().empty(), c.attacks);
    // The list belongs to the fixture and not to the world, so a restart alone would leave this
    // row's hits for the next one.
    hits.clear();
  }
}

}  // namespace
}  // namespace CharacterTests
