// A waypoint path followed by something that walks its entity from waypoint to waypoint.
#include "game/foundation/movement/m_path.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/world_fixture.h"

namespace {

using Tools::Movement::MPath;

class WaypointPaths : public Testing::WorldFixture {
 protected:
  // Creates the entity and its path inside one Build, then sets the path up by hand. The position
  // and the waypoints have to be there before Initialization(), which takes the origin from the
  // entity and may move it to the first waypoint.
  MPath& MakePath(glm::vec3 at, std::vector<glm::vec3> offsets, MPath::CycleOptions cycle,
                  MPath::MovementDirection direction = MPath::MovementDirection::Ascending) {
    MPath* path = nullptr;
    World().Build([&] {
      Engine::Entity& entity = World().CreateEntity("Lantern");
      entity.SetPosition(at);
      path = &entity.AddComponent<MPath>();
      path->CycleOption = cycle;
      path->LoopInitialMovementDirection = direction;
      // All waypoints get the delay 0.5, so the 0.25 checked in a later test can come from nowhere
      // but the description given to SetPath.
      for (glm::vec3 offset : offsets) path->PathElements.push_back({offset, 0.5f});
    });
    // Set up at once, as the start hook would, so that the walk is seen from its first waypoint.
    path->Initialization();
    path->SetInitialized(true);
    return *path;
  }
  /// The index after each of `steps` arrivals at the current waypoint, the first index included.
  std::vector<int> Walk(MPath& path, int steps) {
    // The starting index is recorded too, so six steps give seven entries.
    std::vector<int> indexes{path.CurrentIndex()};
    for (int i = 0; i < steps; ++i) {
      // Puts the entity exactly on the current waypoint, the path's origin plus the relative
      // offset, and lets one frame notice the arrival. Using the path's own origin makes this work
      // for paths that do not start at zero.
      path.GetEntity().SetPosition(path.GetOriginalTransformPosition() + path.CurrentPositionRelative());
      RunFrames(1);
      indexes.push_back(path.CurrentIndex());
    }
    return indexes;
  }
};

// The index lists show what happens at the ends. Back and forth turns without repeating the end
// waypoint (1, 2, 1), the descending loop wraps from 0 to 2, and the single run stays on 2 however
// many arrivals follow.
TEST_F(WaypointPaths, EachCycleRunsThroughTheWaypointsInItsOwnOrder) {
  const std::vector<glm::vec3> three{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
  const struct {
    const char* name;
    MPath::CycleOptions cycle;
    MPath::MovementDirection direction;
    std::vector<int> indexes;
  } cases[] = {
      {"back and forth", MPath::CycleOptions::BackAndForth, MPath::MovementDirection::Ascending, {0, 1, 2, 1, 0, 1, 2}},
      {"a loop run backwards", MPath::CycleOptions::Loop, MPath::MovementDirection::Descending, {0, 2, 1, 0, 2, 1, 0}},
      {"once", MPath::CycleOptions::OnlyOnce, MPath::MovementDirection::Ascending, {0, 1, 2, 2, 2, 2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new path for each case, since a walk changes the index and may change the direction.
    MPath& path = MakePath({0, 0, 0}, three, c.cycle, c.direction);
    EXPECT_EQ(Walk(path, 6), c.indexes);
  }
}

TEST_F(WaypointPaths, APathRunOnceStopsCheckingAtItsEnd) {
  MPath& path = MakePath({0, 0, 0}, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, MPath::CycleOptions::OnlyOnce);
  Walk(path, 2);
  // Two arrivals, at 0 and at 1, make waypoint 2 the current one. The end is not reached until the
  // entity stands on it, which takes the third move below.
  EXPECT_EQ(path.CurrentIndex(), 2);
  path.GetEntity().SetPosition(path.GetOriginalTransformPosition() + path.CurrentPositionRelative());
  RunFrames(1);
  EXPECT_TRUE(path.EndReached());
  EXPECT_EQ(path.Direction(), 0);
  path.ChangeDirection();  // turning round is asked for by hand; the frame's check stays off
  RunFrames(3);
  EXPECT_TRUE(path.EndReached());
}

// The origin (5,5,0) plus the first offset (1,2,0) gives (6,7,0), which becomes the new origin.
// The first offset is then subtracted from both, so (3,2,0) becomes (2,0,0) and the second
// waypoint stays at (8,7,0) in the world.
TEST_F(WaypointPaths, AFirstWaypointAwayFromTheOriginMovesTheEntityThere) {
  MPath& path = MakePath({5, 5, 0}, {{1, 2, 0}, {3, 2, 0}}, MPath::CycleOptions::Loop);
  EXPECT_EQ(path.GetEntity().Position(), glm::vec3(6, 7, 0));
  EXPECT_EQ(path.PathElements[0].PathElementPosition, glm::vec3(0, 0, 0));
  EXPECT_EQ(path.PathElements[1].PathElementPosition, glm::vec3(2, 0, 0));
  EXPECT_EQ(path.GetOriginalTransformPosition(), glm::vec3(6, 7, 0));
  EXPECT_EQ(path.CurrentPoint(), glm::vec3(6, 7, 0));
  EXPECT_EQ(path.CurrentIndex(), 0);
  RunFrames(1);
  EXPECT_EQ(path.CurrentIndex(), 1) << "standing on the first waypoint counts as reaching it";
  EXPECT_EQ(path.CurrentPoint(), glm::vec3(8, 7, 0));
}

TEST_F(WaypointPaths, APathSetFromADescriptionDoesNotMoveItsEntity) {
  MPath& path = MakePath({0, 0, 0}, {}, MPath::CycleOptions::Loop);
  // Moves the entity away after the set-up, so that its place, the old origin and the
  // description's origin (1,1,0) are three different points and cannot be mistaken for each other.
  path.GetEntity().SetPosition({9, 9, 0});
  path.SetPath(MPath::Data::ForwardBackAndForthPath({1, 1, 0}, {{0, 0, 0}, {0, 3, 0}}, 0.25f));
  EXPECT_EQ(path.GetEntity().Position(), glm::vec3(9, 9, 0));
  EXPECT_EQ(path.CycleOption, MPath::CycleOptions::BackAndForth);
  ASSERT_EQ(path.PathElements.size(), 2u);
  EXPECT_FLOAT_EQ(path.PathElements[1].Delay, 0.25f);
  EXPECT_EQ(path.CurrentPoint(), glm::vec3(1, 1, 0));
  EXPECT_EQ(Walk(path, 3), (std::vector{0, 1, 0, 1}));
  // A default description carries no offsets. SetPath must then leave the two existing waypoints
  // alone and not empty the list.
  MPath::Data missing;
  path.SetPath(missing);
  EXPECT_EQ(path.PathElements.size(), 2u) << "a description without offsets changes nothing";
}

// The follower has no waypoints of its own and reads the guide's, but measures them from its own
// origin: it stays at (0,10,0) and does not jump to the guide.
TEST_F(WaypointPaths, APathCanUseAnotherPathsWaypoints) {
  MPath& guide = MakePath({0, 0, 0}, {{0, 0, 0}, {4, 0, 0}}, MPath::CycleOptions::Loop);
  MPath* follower = nullptr;
  World().Build([&] {
    Engine::Entity& entity = World().CreateEntity("Follower");
    entity.SetPosition({0, 10, 0});
    follower = &entity.AddComponent<MPath>();
    follower->referenceMPath = &guide;
  });
  RunFrames(1);  // it sets itself up when it starts, and stands on the first waypoint: it moves on
  EXPECT_EQ(follower->CurrentIndex(), 1);
  EXPECT_TRUE(follower->PathElements.empty()) << "shared, not copied";
  EXPECT_EQ(follower->GetEntity().Position(), glm::vec3(0, 10, 0));
  // The walk begins at 1 because the frame above already counted the first arrival. With two
  // waypoints, a loop and a back-and-forth walk give the same indexes.
  EXPECT_EQ(Walk(*follower, 2), (std::vector{1, 0, 1}));
}

}  // namespace
