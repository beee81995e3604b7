// The dash and the stun of real characters on the arena, over the frame loop: the dash's time, distance and
// end state, a dash cut short, and a stun restarted before it ran out.
#include "game/characters/abilities/ability_dash.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/characters/abilities/ability_stunned.h"
#include "game/characters/body/controller.h"
#include "game/views/effects/stun_star_efx.h"
#include "tests/game/characters/arena.h"

namespace CharacterTests {
namespace {

using Characters::AbilityDash;
using Characters::AbilityStunned;
using Characters::Character;
using Characters::MovementStates;

// Runs a dash and marks when its wait returns. The parameters are taken by value because the
// coroutine keeps them across its suspension. The flag is shared, so the test and the routine can
// both hold it.
Engine::Routine DashAndMark(Engine::Ref<AbilityDash> dash, float angle, std::shared_ptr<bool> done) {
  co_await dash.Get().WaitDash(angle);
  *done = true;
}

class Dashing : public Arena {
 protected:
  // Distance and speed are set before the frame that starts the component. Each call spawns
  // another bandit, so a test that loops restarts its world first.
  AbilityDash& Dasher(glm::vec2 at, float distance, float speed) {
    Character& bandit = Spawn(kBandit, at);
    auto& dash = bandit.GetEntity().AddComponent<AbilityDash>();
    dash.SetDistance(distance);
    dash.SetSpeed(speed);
    RunFrames(1);
    return dash;
  }
  // Reads the position from the rigid body, the part that the dash moves and walls hold back.
  static glm::vec2 BodyAt(AbilityDash& dash) { return dash.GetEntity().GetComponent<Engine::RigidBody>()->Position(); }
};

// The time follows from distance over speed: 6 / 12 = 0.5 s. The angle is in degrees, counted from
// the right: at 225 each axis gets 6 * cos(225) = -4.2426. The state is Dashing as soon as Dash
// returns and Idle when DashEnd() is true.
TEST_F(Dashing, ADashOfSixAtTwelveLastsHalfASecondCoversItsDistanceAndEndsIdle) {
  const struct {
    const char* what;
    float angle;
    glm::vec2 end;
  } cases[] = {{"to the right", 0, {6, 0}}, {"straight up", 90, {0, 6}}, {"down and left", 225, {-4.2426f, -4.2426f}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RestartAt(kFrame);
    AbilityDash& dash = Dasher({0, 0}, 6, 12);
    Character& dasher = *dash.GetEntity().GetComponent<Character>();
    const glm::vec2 start = BodyAt(dash);
    const double began = World().Time().Time();
    dash.Dash(c.angle);
    EXPECT_TRUE(dash.IsDashing());
    EXPECT_EQ(dasher.CurrentMovement(), MovementStates::Dashing);
    // The limit of 2 s keeps a dash that does not end from hanging the test. The time check after
    // it then fails.
    RunUntil([&] { return dash.DashEnd(); }, 2);
    EXPECT_NEAR(World().Time().Time() - began, 0.5, 0.05);
    EXPECT_EQ(dasher.CurrentMovement(), MovementStates::Idle);
    EXPECT_NEAR(BodyAt(dash).x - start.x, c.end.x, 0.02f);
    EXPECT_NEAR(BodyAt(dash).y - start.y, c.end.y, 0.02f);
  }
}

// Stopped after 0.2 s, the dash has covered about 12 * 0.2 = 2.4 of its 6 units, hence the bound
// of 3.5. The state turns Idle inside DashStop, while the waiting routine needs one more frame to
// resume.
TEST_F(Dashing, StoppingADashEndsItAtOnceAndItsWaitReturns) {
  AbilityDash& dash = Dasher({0, 0}, 6, 12);
  auto done = std::make_shared<bool>(false);
  dash.StartRoutine(DashAndMark(Engine::Ref<AbilityDash>(&dash), 0, done));
  RunSeconds(0.2);
  EXPECT_FALSE(*done);
  const float stoppedAt = BodyAt(dash).x;
  dash.DashStop();
  EXPECT_EQ(dash.GetEntity().GetComponent<Character>()->CurrentMovement(), MovementStates::Idle);
  RunFrames(1);
  EXPECT_TRUE(*done);
  // Longer than the 0.3 s the dash had left, so a movement that went on after the stop would show
  // here.
  RunSeconds(0.5);
  EXPECT_NEAR(BodyAt(dash).x, stoppedAt, 0.05f) << "no step of the dash after its stop";
  EXPECT_LT(stoppedAt, 3.5f);
}

// The end of a dash depends on its time and not on the distance covered: blocked by the wall, it
// is still over within 0.6 s.
TEST_F(Dashing, AWallStopsTheBodyAndTheDashStillEndsOnTime) {
  AbilityDash& dash = Dasher({0, 0}, 6, 12);
  World().Build([&] {
    Engine::Entity& wall = World().CreateEntity("Wall");
    wall.SetLayer(6);
    wall.SetPosition({3, 0, 0});
    // Half a unit wide and centred on x = 3, the wall begins at 2.75, well before the dash's goal
    // at x = 6.
    wall.AddComponent<Engine::BoxCollider>().size = {0.5f, 4};
  });
  RunFrames(1);
  dash.Dash(0);
  RunSeconds(0.6);
  EXPECT_TRUE(dash.DashEnd());
  EXPECT_LT(BodyAt(dash).x, 3);
}

class Stunning : public Arena {
 protected:
  // The stars are made as an inactive child of the bandit before the stun ability is added and
  // started, so the ability finds them in place. StarsShown() then reads whether it has switched
  // them on.
  AbilityStunned& Stunnable() {
    Character& bandit = Spawn(kBandit, {0, 0});
    auto& stars = World().CreateEntity("Stars");
    stars.SetParent(&bandit.GetEntity(), false);
    stars.AddComponent<Components::StunStarEfx>();
    stars.SetActive(false);
    _stars = &stars;
    auto& stun = bandit.GetEntity().AddComponent<AbilityStunned>();
    RunFrames(1);
    return stun;
  }
  bool StarsShown() const { return _stars->ActiveSelf(); }

 private:
  Engine::Entity* _stars = nullptr;
};

// The second stun sets a new end instead of adding to the first or being ignored. Asked for after
// 1 s, it ends at 1 + 2 = 3 s. The first alone would have ended at 2 s, the sum of both at 4 s.
TEST_F(Stunning, ANewStunBeforeTheEndRestartsItsTime) {
  AbilityStunned& stun = Stunnable();
  stun.UpdateStunDuration(2);
  EXPECT_TRUE(stun.IsStunned());
  EXPECT_TRUE(StarsShown());
  RunSeconds(1);
  stun.UpdateStunDuration(2);
  RunSeconds(1.9);
  EXPECT_TRUE(stun.IsStunned()) << "2.9 s after the first stun";
  EXPECT_TRUE(StarsShown());
  RunSeconds(0.2);
  EXPECT_FALSE(stun.IsStunned()) << "3.1 s after the first stun";
  EXPECT_FALSE(StarsShown());
}

// A duration of 0 ends the stun inside the call, with no frame in between.
TEST_F(Stunning, AStunOfNothingEndsItAtOnceAndHidesTheStars) {
  AbilityStunned& stun = Stunnable();
  stun.UpdateStunDuration(2);
  RunSeconds(0.5);
  stun.UpdateStunDuration(0);
  EXPECT_FALSE(stun.IsStunned());
  EXPECT_FALSE(StarsShown());
  // Runs past the 2 s at which the first stun was due to end, to show that nothing of it is left
  // to change the state.
  RunSeconds(2);
  EXPECT_FALSE(stun.IsStunned());
  EXPECT_FALSE(StarsShown());
}

}  // namespace
}  // namespace CharacterTests
