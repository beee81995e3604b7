// Walking by MovePosition beside knock-back forces and dashes, kinematic bullets at any frame rate, and
// teleports by writing the transform.
#include <array>
#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine/physics/arena.h"

namespace {

using Engine::BodyType;
using Engine::RigidBody;

constexpr float kStep = 0.02f;

/// Walks its body at a constant velocity by MovePosition, and pushes it with a knock-back that decays by
/// five times the step each step, as characters do.
class Walker final : public Engine::Component {
 public:
  glm::vec2 walk{0.0f};
  glm::vec2 impact{0.0f};

 protected:
  void OnPhysicsStep() override {
    auto& body = *GetComponent<RigidBody>();
    if (glm::length(impact) > 0.2f) body.AddForce(impact);
    impact += (glm::vec2(0.0f) - impact) * std::clamp(kStep * 5, 0.0f, 1.0f);
    body.MovePosition(body.Position() + walk * kStep);
  }
};

/// Carries its body in a straight line over a distance at a speed, moving it each step to the point the
/// elapsed time gives.
class Dasher final : public Engine::Component {
 public:
  glm::vec2 begin{0.0f};
  glm::vec2 end{0.0f};
  float duration = 0;
  float elapsed = 0;
  bool dashing = false;

  void Dash(glm::vec2 to, float speed) {
    begin = GetComponent<RigidBody>()->Position();
    end = to;
    duration = glm::length(end - begin) / speed;
    elapsed = 0;
    dashing = true;
  }

 protected:
  void OnPhysicsStep() override {
    if (!dashing) return;
    if (elapsed >= duration) {
      dashing = false;
      return;
    }
    GetComponent<RigidBody>()->MovePosition(begin + (end - begin) * std::clamp(elapsed / duration, 0.0f, 1.0f));
    elapsed += kStep;
  }
};

using Moves = Testing::Arena;

TEST_F(Moves, WalkingKeepsAKnockBackThatDecaysAsComputedByHand) {
  RigidBody& hero = Ball("Hero", {0, 0});
  hero.mass = 2;
  hero.linearDamping = 1.5f;
  hero.Refresh();
  auto& walker = hero.GetEntity().AddComponent<Walker>();
  walker.walk = {3, 0};
  walker.impact = {40, 230};
  // By hand: Box2D adds force over mass to the velocity, damps it by 1 / (1 + step × damping), then moves by
  // step × velocity; the walk adds its own displacement on top.
  glm::vec2 impact = walker.impact;
  glm::vec2 velocity(0.0f);
  glm::vec2 at(0.0f);
  const int steps = 100;
  for (int i = 0; i < steps; ++i) {
    const glm::vec2 force = glm::length(impact) > 0.2f ? impact : glm::vec2(0.0f);
    impact += (glm::vec2(0.0f) - impact) * std::clamp(kStep * 5, 0.0f, 1.0f);
    velocity = (velocity + kStep * force / 2.0f) / (1 + kStep * 1.5f);
    at += kStep * velocity + walker.walk * kStep;
  }
  RunUntil([&] { return Physics().StepCount() >= steps; });
  EXPECT_NEAR(hero.Position().x, at.x, 1e-3f);
  EXPECT_NEAR(hero.Position().y, at.y, 1e-3f);
  EXPECT_GT(at.y, 1.0f) << "the knock-back carried it well away";
  EXPECT_NEAR(hero.Velocity().x, velocity.x, 1e-3f) << "walking adds nothing to the velocity";
  EXPECT_NEAR(hero.Velocity().y, velocity.y, 1e-3f);
  EXPECT_NEAR(At(hero.GetEntity()).x, at.x, 1e-3f);
}

TEST_F(Moves, ADashReachesItsEndOnTimeWhileTheBodyWalks) {
  for (bool walkFirst : {true, false}) {
    SCOPED_TRACE(walkFirst ? "walk asked first" : "dash asked first");
    SetUp();
    RigidBody& wolf = Ball("Wolf", {0, 0});
    Dasher* dasher = nullptr;
    Walker* walker = nullptr;
    if (walkFirst) walker = &wolf.GetEntity().AddComponent<Walker>();
    dasher = &wolf.GetEntity().AddComponent<Dasher>();
    if (!walkFirst) walker = &wolf.GetEntity().AddComponent<Walker>();
    walker->walk = {0, 2};
    RunFrames(1);
    dasher->Dash(wolf.Position() + glm::vec2(6, 0), 12);
    EXPECT_FLOAT_EQ(dasher->duration, 0.5f);
    const std::uint64_t start = Physics().StepCount();
    RunUntil([&] { return !dasher->dashing; }, 2);
    EXPECT_LE(Physics().StepCount() - start, 27u);
    // The last move of a dash is to the point of its last step before its time is up: 24 of 25 steps.
    EXPECT_NEAR(wolf.Position().x, 6 * 24 / 25.0f, 1e-3f);
    // Each dash step brings it back to the dash's line; what is left is the walk since its last move.
    EXPECT_LT(std::abs(wolf.Position().y), 0.1f);
    TearDown();
  }
}

TEST_F(Moves, WalkingIntoAWallStopsThereWithoutBouncingBack) {
  Wall("Wall", {3, 0}, {1, 6});
  RigidBody& hero = Ball("Hero", {0, 0}, 0.5f);
  hero.GetEntity().AddComponent<Walker>().walk = {4, 0};
  RunSeconds(2);
  EXPECT_NEAR(hero.Position().x, 2, 0.02f);  // the wall's face at 2.5, less the radius
  EXPECT_NEAR(hero.Velocity().x, 0, 1e-3f);
  EXPECT_NEAR(hero.Position().y, 0, 1e-4f);
  hero.GetEntity().GetComponent<Walker>()->walk = {-4, 0};
  RunSeconds(0.5);
  EXPECT_NEAR(hero.Position().x, 0, 0.05f);
}

/// Flies its kinematic body each frame by the distance its velocity covers in the frame's time.
class Bullet final : public Engine::Component {
 public:
  glm::vec2 velocity{10, 0};

 protected:
  void OnUpdate() override {
    auto& body = *GetComponent<RigidBody>();
    body.MovePosition(body.Position() + velocity * GetWorld().Time().DeltaTime());
  }
};

TEST_F(Moves, AKinematicBulletFliesAtTheSameSpeedAtAnyFrameRate) {
  for (int rate : {30, 60, 144}) {
    SCOPED_TRACE(rate);
    Remake(1.0 / rate);
    RigidBody& arrow = Body("Arrow", {0, 0}, BodyType::Kinematic);
    arrow.GetEntity().AddComponent<Bullet>();
    RunFrames(rate);
    EXPECT_NEAR(arrow.Position().x, 10, 1e-3f);
    EXPECT_NEAR(At(arrow.GetEntity()).x, 10, 1e-3f);
    // A kinematic move acts at once: the body is where it was sent before any step.
    arrow.MovePosition({-3, 1});
    EXPECT_EQ(arrow.Position(), glm::vec2(-3, 1));
    EXPECT_EQ(At(arrow.GetEntity()), glm::vec2(-3, 1));
  }
}

TEST_F(Moves, ATeleportByTheTransformIsSeenInTheSameFrame) {
  for (BodyType type : {BodyType::Dynamic, BodyType::Kinematic, BodyType::Static}) {
    SCOPED_TRACE(static_cast<int>(type));
    SetUp();
    RigidBody& hero = Body("Hero", {0, 0}, type);
    hero.GetEntity().AddComponent<Engine::CircleCollider>();
    RunFrames(3);
    hero.GetEntity().SetPosition({8, 5, 0});
    EXPECT_EQ(hero.Position(), glm::vec2(8, 5));
    std::array<Engine::RaycastHit, 4> hits;
    ASSERT_EQ(Physics().Raycast({8, 0}, {0, 1}, 10, Engine::PhysicsLayers::kEverything, hits), 1);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-4f);
    std::array<Engine::Collider*, 4> found;
    EXPECT_EQ(Physics().OverlapCircle({0, 0}, 1, Engine::PhysicsLayers::kEverything, found), 0);
    RunFrames(3);
    EXPECT_NEAR(hero.Position().x, 8, 1e-5f);
    TearDown();
  }
}

TEST_F(Moves, ALoneColliderMovedByItsTransformIsFoundWhereItNowStands) {
  auto& crate = Wall("Crate", {0, 0}, {1, 1});
  crate.GetEntity().SetPosition({4, 0, 0});
  std::array<Engine::Collider*, 4> found;
  ASSERT_EQ(Physics().OverlapCircle({4, 0}, 0.1f, Engine::PhysicsLayers::kEverything, found), 1);
  EXPECT_EQ(found[0], &crate);
  EXPECT_EQ(Physics().OverlapCircle({0, 0}, 0.1f, Engine::PhysicsLayers::kEverything, found), 0);
}

}  // namespace
