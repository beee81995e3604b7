// Walking and facing of real characters: the permission rules, full speed from any deflection, the
// movement state with its feedback, and the side faced by the aim and by the walk.
#include "game/characters/abilities/ability_movement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/rigid_body.h"
#include "game/characters/abilities/ability_orientation.h"
#include "game/characters/body/character_model.h"
#include "game/characters/body/controller.h"
#include "game/characters/combat/i_aim.h"
#include "game/characters/core/session_link.h"
#include "tests/game/characters/arena.h"

namespace CharacterTests {
namespace {

using Characters::AbilityMovement;
using Characters::AbilityOrientation;
using Characters::Character;
using Characters::Conditions;
using Characters::MovementStates;
using Characters::SessionLink;

/// An aim that holds a target at a fixed angle, as the aim ability does once it found one.
class FixedAim final : public Characters::Ability, public Characters::IAim {
 public:
  float Angle() const override { return angle; }
  bool HasLiveTarget() const override { return hasTarget; }
  // Written by the test between frames to turn the aim without any real target.
  float angle = 0;
  bool hasTarget = true;
};

class Walking : public Arena {
 protected:
  // The joystick's direction is set through SessionLink and not through an object of the fixture,
  // so it is released here. Otherwise a direction still held at the end of one test could walk the
  // hero of the next.
  void TearDown() override {
    SessionLink::SetMovement({0, 0});
    Arena::TearDown();
  }
  // Dereferenced unchecked, so it serves only characters whose prefab carries the ability.
  static AbilityMovement& MovementOf(Character& c) { return *c.FindAbility<AbilityMovement>(); }
  static AbilityOrientation& FacingOf(Character& c) { return *c.FindAbility<AbilityOrientation>(); }
};

TEST_F(Walking, AnyDeflectionWalksAtFullSpeedAndReleasingStops) {
  Character& hero = Spawn(kHero, {0, 0});
  RunFrames(1);
  // A basic speed of 3 makes the expected distance after one second simply 3 units.
  hero.Attributes().Get(Models::Enums::AttributeType::MoveSpeed).BasicMap.AddOrUpdateValue("ATTR_KEY_BASIC", 3);
  Engine::RigidBody& body = *hero.Controller()->Rigidbody();
  const glm::vec2 start = body.Position();
  SessionLink::SetMovement({0.1f, 0});
  RunFrames(1);
  EXPECT_EQ(hero.CurrentMovement(), MovementStates::Walking);
  EXPECT_FLOAT_EQ(glm::length(MovementOf(hero).Movement()), 1);
  RunSeconds(1);
  // The single frame run before the full second adds a little to the distance, which the tolerance
  // of 0.15 leaves room for.
  EXPECT_NEAR(body.Position().x - start.x, 3, 0.15f) << "full speed from a deflection of 0.1";
  // So small a deflection counts as a released joystick, whereas 0.1 above already gave full
  // speed. The threshold lies somewhere between the two.
  SessionLink::SetMovement({0.000001f, 0});
  RunFrames(1);
  EXPECT_EQ(hero.CurrentMovement(), MovementStates::Idle);
  // Taken after the frame that handled the release, so the last bit of walking is not held against
  // the stop.
  const glm::vec2 stopped = body.Position();
  RunSeconds(0.5);
  EXPECT_NEAR(glm::length(body.Position() - stopped), 0, 0.01f);
}

TEST_F(Walking, ModifiedSpeedReplacesTheAttributeUntilSetBackToZero) {
  Character& hero = Spawn(kHero, {0, 0});
  RunFrames(1);
  AbilityMovement& movement = MovementOf(hero);
  movement.ModifySpeed(3);
  EXPECT_FLOAT_EQ(movement.GetSpeed(), 3);
  // Zero means no override here, not a speed of zero, so this call cannot be used to hold a
  // character in place.
  movement.ModifySpeed(0);
  EXPECT_FLOAT_EQ(movement.GetSpeed(), hero.Attributes().MoveSpeed().Float());
}

TEST_F(Walking, WalkingInterruptsAnAttackInTheSameFrame) {
  Character& hero = Spawn(kHero, {0, 0});
  RunFrames(1);
  // The state is forced directly, without a real attack, so the test covers only how walking takes
  // over the state.
  hero.MovementState()->ChangeState(MovementStates::Attacking);
  SessionLink::SetMovement({0, 1});
  RunFrames(1);
  EXPECT_EQ(hero.CurrentMovement(), MovementStates::Walking);
}

TEST_F(Walking, ImprisonedTheHeroStandsAndItsDustKeepsItsState) {
  Character& hero = Spawn(kHero, {0, 0});
  RunFrames(1);
  SessionLink::SetMovement({1, 0});
  RunFrames(1);
  AbilityMovement& movement = MovementOf(hero);
  // The dust has to be on before the hero is imprisoned, or finding it on afterwards would say
  // nothing about it being kept.
  ASSERT_TRUE(movement.walkingParticle->IsEmitting());
  hero.ConditionState()->ChangeState(Conditions::Imprisoned);
  RunFrames(1);  // the physics steps of this frame come before the input that stops the walk
  const glm::vec2 at = hero.Controller()->Rigidbody()->Position();
  RunSeconds(0.5);
  // The movement itself is zeroed although the state stays at Walking, so the state alone does not
  // tell whether an imprisoned hero moves.
  EXPECT_EQ(movement.Movement(), glm::vec2(0, 0));
  EXPECT_EQ(hero.CurrentMovement(), MovementStates::Walking) << "no state change while imprisoned";
  EXPECT_TRUE(movement.walkingParticle->IsEmitting()) << "nor a feedback change";
  EXPECT_NEAR(glm::length(hero.Controller()->Rigidbody()->Position() - at), 0, 0.01f);
  // With the condition normal again and the joystick released, one frame is enough to catch up on
  // what was held back: the state goes to Idle and the dust stops.
  hero.ConditionState()->ChangeState(Conditions::Normal);
  SessionLink::SetMovement({0, 0});
  RunFrames(1);
  EXPECT_EQ(hero.CurrentMovement(), MovementStates::Idle);
  EXPECT_FALSE(movement.walkingParticle->IsEmitting());
}

TEST_F(Walking, AnEnemyWalksByItsOwnWishAndStopsWhenForbidden) {
  Character& bandit = Spawn(kBandit, {0, 0});
  RunFrames(1);
  SessionLink::SetMovement({1, 0});  // the joystick is the hero's alone
  RunFrames(1);
  EXPECT_EQ(bandit.CurrentMovement(), MovementStates::Idle);
  // An enemy gets its direction straight from its own ability. The length of 2 is no obstacle to
  // walking.
  MovementOf(bandit).SetMovement({0, -2});
  RunFrames(1);
  EXPECT_EQ(bandit.CurrentMovement(), MovementStates::Walking);
  // The wish set above is not withdrawn, so it is the ban alone that brings the bandit to Idle.
  MovementOf(bandit).SetMovementForbidden(true);
  RunFrames(1);
  EXPECT_EQ(bandit.CurrentMovement(), MovementStates::Idle);
}

// The permission rule, case by case: the blocking lists decide before the flag, the movement states
// before the conditions, and a dead owner is never permitted.
TEST_F(Walking, PermissionFollowsTheBlockingListsThenTheFlag) {
  struct Case {
    const char* name;
    bool permitted;
    std::vector<MovementStates> blockingStates;
    std::vector<Conditions> blockingConditions;
    MovementStates state;
    Conditions condition;
    bool expected;
  };
  // A non-empty list of states settles the matter alone. With Attacking listed, Walking is
  // permitted even though the flag is off, and with Dashing listed, an idle bandit is permitted
  // although Frozen is among the blocking conditions. The same Frozen condition forbids once the
  // list of states is empty. The flag counts only when both lists are empty, and Dead forbids even
  // then.
  const std::vector<Case> cases = {
      {"flag on, no lists", true, {}, {}, MovementStates::Idle, Conditions::Normal, true},
      {"flag off, no lists", false, {}, {}, MovementStates::Idle, Conditions::Normal, false},
      {"flag off, walking past an attack list",
       false,
       {MovementStates::Attacking},
       {},
       MovementStates::Walking,
       Conditions::Normal,
       true},
      {"attacking in the attack list",
       true,
       {MovementStates::Attacking},
       {},
       MovementStates::Attacking,
       Conditions::Normal,
       false},
      {"states decide, conditions unread",
       true,
       {MovementStates::Dashing},
       {Conditions::Frozen},
       MovementStates::Idle,
       Conditions::Frozen,
       true},
      {"frozen in the condition list", true, {}, {Conditions::Frozen}, MovementStates::Idle, Conditions::Frozen, false},
      {"dead, whatever the rest", true, {}, {}, MovementStates::Idle, Conditions::Dead, false},
  };
  Character& bandit = Spawn(kBandit, {0, 0});
  RunFrames(1);
  AbilityMovement& ability = MovementOf(bandit);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every input is set anew for each case, because all cases share one bandit and would
    // otherwise inherit the lists of the case before.
    ability.SetPermitted(c.permitted);
    ability.blockingMovementStates = c.blockingStates;
    ability.blockingConditions = c.blockingConditions;
    bandit.MovementState()->ChangeState(c.state);
    // Straight into the machine: a death through health would end the bandit.
    bandit.ConditionState()->SetOnStateChange({});
    bandit.ConditionState()->ChangeState(c.condition);
    EXPECT_EQ(ability.Permitted(), c.expected);
    // Back to normal before the next round, so that its change of movement state does not start
    // from a frozen or dead bandit.
    bandit.ConditionState()->ChangeState(Conditions::Normal);
  }
}

// The side faced while attacking, by the aim's angle: [90, 270] is left.
TEST_F(Walking, AnAttackerFacesItsAim) {
  struct Case {
    float angle;
    bool left;
  };
  // Both ends of the range are tested with a neighbour a tenth of a degree outside: 90 is left and
  // 89.9 right, 270 is left and 270.1 right.
  const std::vector<Case> cases = {{180, true}, {90, true}, {270, true}, {89.9f, false}, {270.1f, false}, {0, false}};
  Character& hero = Spawn(kHero, {0, 0});
  // Added before the first frame, so that the hero's start still finds it among the abilities.
  auto& aim = hero.GetEntity().AddComponent<FixedAim>();
  RunFrames(1);
  // An ability added after waking takes part from the character's start; this one came before it.
  ASSERT_NE(hero.FindAbility<FixedAim>(), nullptr);
  AbilityOrientation& facing = FacingOf(hero);
  hero.MovementState()->ChangeState(MovementStates::Attacking);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    aim.angle = c.angle;
    RunFrames(1);
    EXPECT_EQ(facing.IsFacingLeft(), c.left);
    EXPECT_EQ(hero.Model()->FacingLeft(), c.left) << "the model is mirrored with it";
  }
  // The last case left the hero facing right at angle 0. An angle of 180 would turn it left if it
  // were still heeded, so staying right shows that the missing target decides.
  aim.hasTarget = false;
  aim.angle = 180;
  RunFrames(1);
  EXPECT_FALSE(facing.IsFacingLeft()) << "without a target the side stays";
}

TEST_F(Walking, AWalkerFacesItsWayAndStraightUpKeepsTheSide) {
  Character& hero = Spawn(kHero, {0, 0});
  RunFrames(1);
  AbilityOrientation& facing = FacingOf(hero);
  // The order matters, since each step starts from the side left by the one before. Up keeps the
  // initial right, {-1, 0} turns left, and up and down both keep left. Then {1, 1} turns right
  // because its x is positive, and the final up keeps that side.
  const std::vector<std::pair<glm::vec2, bool>> walks = {{{0, 1}, false}, {{-1, 0}, true}, {{0, 1}, true},
                                                         {{0, -1}, true}, {{1, 1}, false}, {{0, 1}, false}};
  for (const auto& [direction, left] : walks) {
    SCOPED_TRACE(testing::Message() << direction.x << "," << direction.y);
    SessionLink::SetMovement(direction);
    RunFrames(2);
    EXPECT_EQ(facing.IsFacingLeft(), left);
  }
}

TEST_F(Walking, TheRotationOfEachSideIsTakenModulo360) {
  Character& hero = Spawn(kHero, {0, 0});
  RunFrames(1);
  AbilityOrientation& facing = FacingOf(hero);
  // 540 is one and a half turns, and 540 - 360 leaves the 180 expected below. The right side's
  // value is not touched and gives no rotation.
  facing.modelRotationValueLeft = {0, 540, 0};
  EXPECT_EQ(facing.GetRotation(Characters::FacingDirections::Left), glm::vec3(0, 180, 0));
  EXPECT_EQ(facing.GetRotation(Characters::FacingDirections::Right), glm::vec3(0, 0, 0));
}

}  // namespace
}  // namespace CharacterTests
