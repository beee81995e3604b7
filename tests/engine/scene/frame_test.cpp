// The frame loop's clocks: physics steps, the frame cap, time scale and the seeded run.
#include <gtest/gtest.h>

#include "tests/support/world_fixture.h"

namespace {

using Engine::Component;

class Stepper : public Component {
 public:
  int physicsSteps = 0;
  int updates = 0;
  float lastPhysicsDelta = 0;

 protected:
  void OnPhysicsStep() override {
    ++physicsSteps;
    // Inside a physics step DeltaTime is the length of the fixed step, 0.02, and not that of the
    // frame around it.
    lastPhysicsDelta = GetWorld().Time().DeltaTime();
  }
  void OnUpdate() override { ++updates; }
};

using Frames = Testing::WorldFixture;

TEST_F(Frames, PhysicsStepsEveryFiftiethOfASecondOfScaledTime) {
  auto& stepper = World().CreateEntity("Body").AddComponent<Stepper>();
  RunFrames(1);  // the first frame starts it and may step
  const int before = stepper.physicsSteps;
  RunSeconds(1.0);
  // Frames and physics steps don't line up, so the one-second window may catch a step more or less
  // than 1 / 0.02 = 50.
  EXPECT_NEAR(stepper.physicsSteps - before, 50, 1);
  EXPECT_FLOAT_EQ(stepper.lastPhysicsDelta, 0.02f);

  World().Time().SetTimeScale(0);
  const int paused = stepper.physicsSteps;
  const int updates = stepper.updates;
  RunSeconds(1.0);
  EXPECT_EQ(stepper.physicsSteps, paused);
  EXPECT_GT(stepper.updates, updates) << "updates go on while paused";
  EXPECT_FLOAT_EQ(World().Time().DeltaTime(), 0.0f);
  EXPECT_GT(World().Time().UnscaledDeltaTime(), 0.0f);
}

TEST(FrameClock, AFrameIsCappedAtATenthOfASecond) {
  auto clock = std::make_unique<Engine::ManualClock>();
  // Taken before the unique_ptr is moved. Moving hands over ownership and leaves the clock at its
  // address, so the reference stays valid as long as the world keeps the clock.
  Engine::ManualClock& manual = *clock;
  Engine::WorldOptions options;
  options.clock = std::move(clock);
  Engine::World world(std::move(options));
  auto& stepper = world.CreateEntity("Body").AddComponent<Stepper>();
  world.Frame();
  manual.Advance(5.0);  // a long stall
  world.Frame();
  EXPECT_FLOAT_EQ(world.Time().DeltaTime(), 0.1f);
  // The 5 seconds are cut to 0.1, which leaves room for at most 0.1 / 0.02 = 5 steps instead of
  // 250.
  EXPECT_LE(stepper.physicsSteps, 5);
  EXPECT_EQ(world.Time().FrameCount(), 2u);
}

TEST_F(Frames, TheWallClockMovesWithTheFixedStep) {
  const auto start = World().GetClock().UnixSeconds();
  RunSeconds(10);
  EXPECT_EQ(World().GetClock().UnixSeconds() - start, 10);
}

/// Wanders by the world's random source, so that two runs can be compared.
class Wanderer : public Component {
 protected:
  void OnUpdate() override {
    const glm::vec2 step = GetWorld().GetRandom().InsideUnitCircle();
    GetEntity().SetPosition(GetEntity().Position() + glm::vec3(step, 0.0f));
  }
};

TEST_F(Frames, TheSameSeedGivesTheSameRun) {
  // Each run replaces the world, so the wolf of the run before is gone. The lambda returns the
  // position as a copy, which is why the three results can be compared afterwards.
  auto run = [this](std::uint64_t seed) {
    ResetWorld(seed);
    auto& wolf = World().CreateEntity("Wolf");
    wolf.AddComponent<Wanderer>();
    RunSeconds(2);
    return wolf.Position();
  };
  const glm::vec3 first = run(17);
  const glm::vec3 second = run(17);
  const glm::vec3 other = run(18);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
}

}  // namespace
