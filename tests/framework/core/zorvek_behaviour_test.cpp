// The component base's shorthands for the entity's flag, transform and routines.
#include "framework/core/zorvek_behaviour.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/support/world_fixture.h"

namespace {

using Zorvek::Runtime::Core::ZorvekBehaviour;

class Torch : public ZorvekBehaviour {};

// The first count comes before the first await, so a started routine has counted once before a
// frame goes by. It writes through a bare pointer, so the counter must outlive the routine.
Engine::Routine Flicker(int* flickers) {
  for (;;) {
    ++*flickers;
    co_await Engine::WaitNextFrame();
  }
}

using Behaviour = Testing::WorldFixture;

TEST_F(Behaviour, UpdateRotationOfNinetyDegreesAboutZTurnsAQuarterTurn) {
  auto& torch = World().CreateEntity("Torch").AddComponent<Torch>();
  // Angles are in degrees; the turn takes +x to +y. The checks allow a small error because a
  // quarter turn in floats need not give an exact 0 and 1.
  torch.UpdateRotation({0, 0, 90});
  const glm::vec3 right = torch.GetEntity().TransformDirection({1, 0, 0});
  EXPECT_NEAR(right.x, 0, 1e-6);
  EXPECT_NEAR(right.y, 1, 1e-6);
}

TEST_F(Behaviour, UpdateParentKeepsTheWorldPosition) {
  auto& torch = World().CreateEntity("Torch").AddComponent<Torch>();
  torch.UpdatePosition({3, 4, 0});
  Engine::Entity& wall = World().CreateEntity("Wall");
  wall.SetPosition({1, 1, 0});
  // The scale makes the local position differ from a plain subtraction: ((3 - 1) / 2, (4 - 1) / 2,
  // 0) = (1, 1.5, 0).
  wall.SetLocalScale({2, 2, 1});
  torch.UpdateParent(&wall);
  EXPECT_EQ(torch.GetEntity().Parent(), &wall);
  EXPECT_LT(glm::distance(torch.GetEntity().Position(), glm::vec3(3, 4, 0)), 1e-5f);
  EXPECT_LT(glm::distance(torch.GetEntity().LocalPosition(), glm::vec3(1, 1.5f, 0)), 1e-5f);
}

TEST_F(Behaviour, ActiveIsTheEntitysOwnFlag) {
  Engine::Entity& wall = World().CreateEntity("Wall");
  auto& torch = wall.CreateChild("Torch").AddComponent<Torch>();
  // Only the parent is switched off here, so the torch's own flag still reads true.
  wall.SetActive(false);
  EXPECT_TRUE(torch.Active());
  torch.SetActive(false);
  EXPECT_FALSE(torch.Active());
  EXPECT_FALSE(torch.GetEntity().ActiveSelf());
}

TEST_F(Behaviour, StopCoroutineSafelyStopsASetHandleAndLeavesAnEmptyOneAlone) {
  auto& torch = World().CreateEntity("Torch").AddComponent<Torch>();
  Engine::RoutineHandle empty;
  torch.StopCoroutineSafely(empty);
  EXPECT_FALSE(empty);

  int flickers = 0;
  Engine::RoutineHandle flicker = torch.StartRoutine(Flicker(&flickers));
  RunFrames(2);
  // One count at the start and one in each of the two frames: 1 + 2 = 3.
  EXPECT_EQ(flickers, 3);
  torch.StopCoroutineSafely(flicker);
  EXPECT_FALSE(flicker);
  EXPECT_TRUE(flicker.Task().expired());
  RunFrames(2);
  EXPECT_EQ(flickers, 3);
}

}  // namespace
