// The step in the frame: interpolated drawing, repeatable runs, overlaps, and worlds without bodies.
#include <array>
#include <cstring>

#include <gtest/gtest.h>

#include "tests/engine/physics/arena.h"

namespace {

using Engine::PhysicsLayers;

using Stepping = Testing::Arena;

// A frame lasts 1/60 s and a step 0.02 s, so ten of every sixty frames bring no step. The same
// cart is measured with and without interpolation to show what that does to the drawn movement.
TEST_F(Stepping, FiftyStepsOverSixtyFramesMoveAnInterpolatedBodyEvenly) {
  for (auto interpolation : {Engine::BodyInterpolation::Interpolate, Engine::BodyInterpolation::None}) {
    SCOPED_TRACE(interpolation == Engine::BodyInterpolation::Interpolate ? "interpolated" : "not interpolated");
    SetUp();
    Engine::RigidBody& cart = Body("Cart", {0, 0});
    cart.interpolation = interpolation;
    // The interpolation mode is written straight to a field, so Refresh follows to have the body
    // take it up.
    cart.Refresh();
    // A sprite on a child is drawn with its body.
    Engine::Entity& sprite = cart.GetEntity().CreateChild("Sprite");
    sprite.SetLocalPosition({0, 1, 0});
    cart.SetVelocity({3, 0});
    // Six frames make 0.1 s, or five steps, so the measuring starts on a body already under way
    // with earlier steps to draw between.
    RunFrames(6);
    // Column 3 of the matrix holds the translation. The alpha says how far the frame lies between
    // two steps.
    float last = Physics().DrawLocalToWorld(sprite, World().Time().PhysicsAlpha())[3].x;
    // The starting values lie outside what a frame can move, so the first frame replaces them
    // both.
    float least = 1e9f;
    float most = 0;
    for (int frame = 0; frame < 60; ++frame) {
      RunFrames(1);
      const glm::mat4 drawn = Physics().DrawLocalToWorld(sprite, World().Time().PhysicsAlpha());
      EXPECT_NEAR(drawn[3].y, 1, 1e-5f);
      const float moved = drawn[3].x - last;
      least = std::min(least, moved);
      most = std::max(most, moved);
      last = drawn[3].x;
    }
    if (interpolation == Engine::BodyInterpolation::Interpolate) {
      // Speed 3 over 60 frames is 0.05 a frame, and the smallest and largest move must both match
      // it.
      EXPECT_NEAR(least, 3.0f / 60, 1e-4f);
      EXPECT_NEAR(most, 3.0f / 60, 1e-4f);
      // Drawn one step behind the body, never ahead of it.
      EXPECT_LE(last, cart.Position().x + 1e-5f);
      // One step is 3 * 0.02 = 0.06, the furthest the drawing may lag.
      EXPECT_GE(last, cart.Position().x - 3 * 0.02f - 1e-4f);
    } else {
      EXPECT_NEAR(least, 0, 1e-5f);  // frames without a step stand still, and others jump a whole step
      EXPECT_NEAR(most, 3 * 0.02f, 1e-4f);
    }
    TearDown();
  }
}

TEST_F(Stepping, AnInterpolatedBodyTeleportedIsDrawnWhereItWasSentAtOnce) {
  Engine::RigidBody& cart = Body("Cart", {0, 0});
  cart.interpolation = Engine::BodyInterpolation::Interpolate;
  cart.Refresh();
  cart.SetVelocity({3, 0});
  RunFrames(10);
  cart.GetEntity().SetPosition({-20, 4, 0});
  // No frame runs after the teleport. At alpha 0.5 a body that still blended from its old place,
  // near x = 0.5, would be drawn around x = -10.
  const glm::mat4 drawn = Physics().DrawLocalToWorld(cart.GetEntity(), 0.5f);
  EXPECT_NEAR(drawn[3].x, -20, 1e-5f);
  EXPECT_NEAR(drawn[3].y, 4, 1e-5f);
}

/// Hashes every body's position and rotation, as a determinism test reads the world.
std::uint64_t HashOf(const std::vector<Engine::RigidBody*>& bodies) {
  std::uint64_t hash = 1469598103934665603ull;
  auto mix = [&](float v) {
    std::uint32_t bits;
    // The exact bits go into the hash, so a difference in the last digit of a float counts, and so
    // does 0 against -0.
    std::memcpy(&bits, &v, sizeof bits);
    // The multiplication makes the order matter, so two runs must list their bodies in the same
    // order. Unsigned overflow wraps and is part of the mixing.
    hash = (hash ^ bits) * 1099511628211ull;
  };
  for (const Engine::RigidBody* body : bodies) {
    mix(body->Position().x);
    mix(body->Position().y);
    mix(body->Rotation());
  }
  return hash;
}

TEST_F(Stepping, TwoRunsOfSixHundredStepsEndInTheSameWorld) {
  auto run = [&](std::uint64_t seed) {
    // Each run starts from a remade world, so body pointers from an earlier run must not be used
    // again. Only the hash is carried over.
    Remake(kFrame, seed);
    Physics().SetGravity({0, -9.81f});
    Wall("Floor", {0, -6}, {20, 1});
    Wall("Left", {-8, 0}, {1, 14});
    Wall("Right", {8, 0}, {1, 14});
    std::vector<Engine::RigidBody*> bodies;
    for (int i = 0; i < 40; ++i) {
      // Braces evaluate their values from left to right, so x is drawn before y with every
      // compiler. In a plain function call that order would be open, and the same seed could place
      // the bodies differently.
      const glm::vec2 at{World().GetRandom().Range(-6.0f, 6.0f), World().GetRandom().Range(-3.0f, 8.0f)};
      if (i % 2 == 0) {
        // Sizes grow with the index, so no two balls are alike and a swapped pair would change the
        // outcome.
        bodies.push_back(&Ball("Ball" + std::to_string(i), at, 0.3f + 0.02f * i));
      } else {
        Engine::RigidBody& crate = Body("Crate" + std::to_string(i), at);
        crate.GetEntity().AddComponent<Engine::BoxCollider>().size = {0.6f, 0.4f + 0.01f * i};
        bodies.push_back(&crate);
      }
    }
    RunUntil([&] { return Physics().StepCount() >= 600; }, 20);
    // The hash is only comparable at the same step. A frame is shorter than a step and brings at
    // most one, so the run can stop at exactly 600.
    EXPECT_EQ(Physics().StepCount(), 600u);
    return HashOf(bodies);
  };
  const std::uint64_t first = run(7);
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first) << "another seed places the bodies elsewhere";
}

TEST_F(Stepping, OverlapsFindWhatTheCircleOrBoxTouches) {
  Wall("Crate", {0, 0}, {2, 2});
  Ball("Slime", {4, 0}, 0.5f, kEnemies);
  auto& smoke = Wall("Smoke", {0, 4}, {1, 1});
  // A trigger is found by overlaps like a solid collider, as the first row shows.
  smoke.isTrigger = true;
  smoke.Refresh();
  struct Case {
    std::string what;
    std::function<int(std::span<Engine::Collider*>)> query;
    // Names are in alphabetical order, because the results are sorted before they are compared.
    std::vector<std::string> found;
  };
  // The crate spans x from -1 to 1 and the slime from 3.5 to 4.5. The box 0.4 wide at 2.25 covers
  // 2.05 to 2.45 and falls in the gap. Turned by 90 degrees it covers 0.25 to 4.25 and touches
  // both. Queries without an area find nothing, even in the middle of the crate.
  const std::vector<Case> cases = {
      {"a circle round everything",
       [&](auto out) { return Physics().OverlapCircle({2, 2}, 5, PhysicsLayers::kEverything, out); },
       {"Crate", "Slime", "Smoke"}},
      {"a circle just short of the crate",
       [&](auto out) { return Physics().OverlapCircle({2.5f, 0}, 0.45f, PhysicsLayers::kEverything, out); },
       {}},
      {"a circle touching the slime",
       [&](auto out) { return Physics().OverlapCircle({4.9f, 0}, 0.5f, PhysicsLayers::kEverything, out); },
       {"Slime"}},
      {"enemies only",
       [&](auto out) { return Physics().OverlapCircle({2, 2}, 5, PhysicsLayers::Bit(kEnemies), out); },
       {"Slime"}},
      {"a box between crate and slime",
       [&](auto out) { return Physics().OverlapBox({2.25f, 0}, {0.4f, 4}, 0, PhysicsLayers::kEverything, out); },
       {}},
      {"the same box turned to lie across both",
       [&](auto out) { return Physics().OverlapBox({2.25f, 0}, {0.4f, 4}, 90, PhysicsLayers::kEverything, out); },
       {"Crate", "Slime"}},
      {"a circle of radius 0",
       [&](auto out) { return Physics().OverlapCircle({0, 0}, 0, PhysicsLayers::kEverything, out); },
       {}},
      {"a box of no width",
       [&](auto out) { return Physics().OverlapBox({0, 0}, {0, 3}, 0, PhysicsLayers::kEverything, out); },
       {}},
      {"a full buffer stops the search",
       [&](auto out) { return Physics().OverlapCircle({2, 2}, 5, PhysicsLayers::kEverything, out.first(1)); },
       {"?"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::array<Engine::Collider*, 8> buffer{};
    const int count = c.query(buffer);
    // This has to stop the test on a mismatch, since the loop below reads as many buffer slots as
    // were counted.
    ASSERT_EQ(count, static_cast<int>(c.found.size()));
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(buffer[i]->GetEntity().Name());
    std::sort(names.begin(), names.end());
    // With a single slot, which collider is found first is left open, so the "?" row checks the
    // count alone.
    if (c.found != std::vector<std::string>{"?"}) EXPECT_EQ(names, c.found);
  }
}

TEST_F(Stepping, AWorldWithoutBodiesTakesNoStep) {
  World().CreateEntity("Scenery").SetPosition({1, 2, 0});
  RunSeconds(1);
  EXPECT_EQ(Physics().StepCount(), 0u);
  EXPECT_EQ(Physics().BodyCount(), 0);
  // Drawing asks nothing of physics while no body is interpolated.
  const Engine::Entity& scenery = *World().ActiveScene().Roots().front();
  EXPECT_EQ(Physics().DrawLocalToWorld(scenery, 0.5f), scenery.LocalToWorld());
  Engine::RigidBody& body = Body("Stone", {0, 0});
  RunSeconds(1);
  // One second at 0.02 s a step gives 50. The second that passed before there was a body is not
  // made up for.
  EXPECT_EQ(Physics().StepCount(), 50u);
  body.GetEntity().Destroy();
  // The destroyed body gets a frame to leave the world before the count is taken as the baseline.
  RunFrames(1);
  const std::uint64_t steps = Physics().StepCount();
  RunSeconds(1);
  EXPECT_EQ(Physics().StepCount(), steps) << "with its last body gone the world stops stepping";
}

}  // namespace
