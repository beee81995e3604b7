// Paths, reachability and the nearest point of the mesh, each on a small level made for it.
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/navigation/navigation_bake_settings.h"
#include "tests/engine/navigation/walkways.h"

namespace Testing {
namespace {

using Engine::PathStatus;

// The wall covers y from -3 to 3, so the straight line between the two points is blocked. A way
// round has at least four corners: the start, two at one end of the wall, and the target.
TEST_F(Walkways, APathGoesRoundAWallWithItsCornersInOrder) {
  Surface({10, 10});
  Wall("Wall", {0, 0}, {1, 6});
  const auto path = Navigation().CalculatePath({-3, 0}, {3, 0});
  ASSERT_EQ(path.status, PathStatus::Complete);
  ASSERT_GE(path.corners.size(), 4u);
  EXPECT_NEAR(glm::length(path.corners.front() - glm::vec2(-3, 0)), 0, 1e-3f);
  EXPECT_NEAR(glm::length(path.corners.back() - glm::vec2(3, 0)), 0, 1e-3f);
  // Round one end of the wall, not through it, and onward from west to east.
  for (std::size_t i = 1; i + 1 < path.corners.size(); ++i) {
    // The loop leaves out the first and last corner, which lie at y = 0 beside the wall.
    EXPECT_GE(std::abs(path.corners[i].y), 3.0f) << i;
    EXPECT_GE(path.corners[i].x, path.corners[i - 1].x - 1e-3f) << i;
  }
  EXPECT_TRUE(Clear(path.corners));
  EXPECT_TRUE(Navigation().IsReachable({-3, 0}, {3, 0}));
}

// The room is an outline from x = -4.5 to -1.5, so it has floor inside but no opening. Both
// directions are asked, since start and target are separate arguments.
TEST_F(Walkways, AClosedRoomHasNoPathInOrOut) {
  Surface({12, 8});
  Room("Room", {-3, 0}, 3);
  EXPECT_TRUE(OnMesh({-3, 0})) << "the room's floor is walkable";
  for (auto [from, to] : {std::pair{glm::vec2(-3, 0), glm::vec2(3, 0)}, std::pair{glm::vec2(3, 0), glm::vec2(-3, 0)}}) {
    Engine::NavigationPath path;
    // This overload fills the caller's path and returns the status; with None the corners must be
    // empty.
    EXPECT_EQ(Navigation().CalculatePath(from, to, path), PathStatus::None);
    EXPECT_TRUE(path.corners.empty());
    EXPECT_FALSE(Navigation().IsReachable(from, to));
  }
  EXPECT_TRUE(Navigation().IsReachable({-3.5f, 0.5f}, {-2.5f, -0.5f})) << "inside the room one walks about";
}

// A target off the mesh but near it gives a Partial path that ends at the nearest mesh point; one
// too far away gives None. The pillar's middle is 0.85 from the mesh: half its width, 0.6, plus
// the agent's radius of 0.25.
TEST_F(Walkways, ATargetBesideTheMeshIsReachedAtItsNearestPoint) {
  Surface({10, 10});
  Wall("Pillar", {2, 0}, {1.2f, 1.2f});
  struct Case {
    const char* what;
    glm::vec2 target;
    PathStatus status;
  };
  const Case cases[] = {
      {"in the middle of a pillar", {2, 0}, PathStatus::Partial},
      {"half a unit beyond the area's edge", {0, 5.5f}, PathStatus::Partial},
      {"two units beyond the area's edge", {0, 7}, PathStatus::None},
      {"on the mesh", {-2, 3}, PathStatus::Complete},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine::NavigationPath path;
    ASSERT_EQ(Navigation().CalculatePath({-3, -3}, c.target, path), c.status);
    // A Partial path does not count as reachable, even though it has corners to follow.
    EXPECT_EQ(Navigation().IsReachable({-3, -3}, c.target), c.status == PathStatus::Complete);
    if (c.status == PathStatus::None) {
      EXPECT_TRUE(path.corners.empty());
      continue;
    }
    // For the target already on the mesh this gives the target itself, so one check serves both
    // Partial and Complete.
    const auto nearest = Navigation().SamplePosition(c.target, 1.0f);
    ASSERT_TRUE(nearest);
    EXPECT_NEAR(glm::length(path.corners.back() - *nearest), 0, 1e-3f);
    EXPECT_TRUE(OnMesh(path.corners.back()));
    EXPECT_TRUE(Clear(path.corners));
  }
}

// From x = 0.8 the mesh edge at 1.25 is 0.45 away: within 0.5 but beyond 0.3. A negative distance
// and a NaN coordinate must both give an empty result.
TEST_F(Walkways, TheNearestPointIsFoundOnlyWithinTheDistanceAskedFor) {
  Surface({10, 10});
  Wall("Wall", {0, 0}, {2, 2});  // its mesh edge lies kRadius beyond, at x = 1.25
  struct Case {
    const char* what;
    glm::vec2 at;
    float distance;
    bool found;
    float x;  // of the point found
  };
  const Case cases[] = {
      {"a point on the mesh is itself", {3, 0.5f}, 0.05f, true, 3},
      {"inside the wall, near its east face", {0.8f, 0}, 0.5f, true, 1.25f},
      {"inside the wall, too far for the distance", {0.8f, 0}, 0.3f, false, 0},
      {"a negative distance", {3, 0.5f}, -1, false, 0},
      {"not a number", {NAN, 0}, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto found = Navigation().SamplePosition(c.at, c.distance);
    ASSERT_EQ(found.has_value(), c.found);
    if (found) {
      // The bake works in cells, so the edge may be off by up to one cell.
      EXPECT_NEAR(found->x, c.x, Engine::NavigationBakeSettings::kCellSize);
      EXPECT_LE(glm::length(*found - c.at), c.distance + 1e-4f);
    }
  }
}

// The walls end at x = -0.5 and x = 0.5. The slim agent needs a width of 0.4 and passes; the broad
// one needs 1.4 and does not.
TEST_F(Walkways, EachAgentKeepsItsOwnRadiusFromTheWalls) {
  // A wall across the level with a gap of one unit: the slim agent passes, the broad one does not.
  Surface({10, 10}, {0, 0}, {{0, 0.2f}, {3, 0.7f}});
  Wall("WallWest", {-3, 0}, {5, 0.5f});
  Wall("WallEast", {3, 0}, {5, 0.5f});
  EXPECT_TRUE(Navigation().IsReachable({0, -3}, {0, 3}, 0));
  EXPECT_FALSE(Navigation().IsReachable({0, -3}, {0, 3}, 3));
  EXPECT_TRUE(Navigation().SamplePosition({0, -3}, 0.01f, 3)) << "the broad agent walks elsewhere";
  // Agents are asked for by id, not by place in the list: the surface declares 0 and 3, so 1
  // throws.
  EXPECT_THROW(Navigation().IsReachable({0, -3}, {0, 3}, 1), std::invalid_argument);
}

// The pond is as high as the surface, 4 units, so it cuts the level in two if it blocks at all.
TEST_F(Walkways, OnlyStaticSolidCollidersOnTheWallAndWaterLayersBlock) {
  Surface({10, 4});
  Wall("Pond", {-2, 0}, {1, 4}, kWater);
  EXPECT_FALSE(Navigation().IsReachable({-4, 0}, {4, 0})) << "water blocks";

  // A new world, so that the pond does not stand in the way of the second half.
  Again();
  Surface({10, 4});
  Wall("Rug", {-2, 0}, {1, 4}, 0);                        // the default layer
  Wall("Gate", {0, 0}, {1, 4}).isTrigger = true;          // a trigger
  Ball("Crate", {2, 0}, 2.0f, kWalls);                    // a body that moves
  Wall("Fence", {3.5f, 0}, {0.3f, 4}).SetEnabled(false);  // switched off
  const auto path = Navigation().CalculatePath({-4, 0}, {4, 0});
  EXPECT_EQ(path.status, PathStatus::Complete);
  EXPECT_EQ(path.corners.size(), 2u) << "straight across";
}

// A missing surface is an ordinary state: the queries give empty results or None and do not throw.
TEST_F(Walkways, WithoutASurfaceEveryQueryFindsNothing) {
  Wall("Wall", {0, 0}, {1, 1});
  EXPECT_FALSE(Navigation().SamplePosition({2, 2}, 5));
  EXPECT_EQ(Navigation().CalculatePath({-2, 0}, {2, 0}).status, PathStatus::None);
  EXPECT_FALSE(Navigation().IsReachable({-2, 0}, {2, 0}));
  EXPECT_FALSE(Navigation().RandomReachablePoint({-2, 0}, 3));
}

// The rock reaches 2.5 from the centre and the surface only 2, so no floor remains.
TEST_F(Walkways, ALevelWithNothingToWalkOnSaysSoOnceAndFindsNothing) {
  Surface({4, 4});
  Wall("Rock", {0, 0}, {5, 5});
  // Set before the first query, so that the error is already expected when the queries run.
  ExpectLog(Engine::LogType::Error, "nothing is left to walk on");
  EXPECT_FALSE(Navigation().SamplePosition({0, 0}, 5));
  EXPECT_FALSE(Navigation().IsReachable({-1, 0}, {1, 0}));
  EXPECT_FALSE(Navigation().RandomReachablePoint({0, 0}, 3));
}

// The two surfaces are 20 units apart and their meshes are not joined: the yard cannot be queried
// until the field is switched off.
TEST_F(Walkways, TheSurfaceSwitchedOnLastIsTheOneAsked) {
  auto& yard = Surface({4, 4}, {0, 0});
  auto& field = Surface({4, 4}, {20, 0});
  EXPECT_TRUE(Navigation().SamplePosition({20, 0}, 0.1f));
  EXPECT_FALSE(Navigation().SamplePosition({0, 0}, 0.1f));
  field.SetEnabled(false);
  EXPECT_EQ(Navigation().ActiveSurface(), &yard);
  EXPECT_TRUE(Navigation().SamplePosition({0, 0}, 0.1f));
}

TEST_F(Walkways, AWindingPathOfMoreCornersThanItCanHoldStopsShortAsPartial) {
  // 140 walls across a corridor, hung alternately from its north and south sides: a serpentine of some 280
  // corners, more than a path holds.
  constexpr int kWalls = 140;
  // The surface runs from x = -1 to 141, leaving room for the start and the target outside the
  // first and last walls. The local kWalls is a count and hides the fixture's layer of the same
  // name in this test.
  Surface({kWalls + 2.0f, 6}, {kWalls / 2.0f, 0});
  for (int i = 0; i < kWalls; ++i) {
    // Even walls cover y from -1 to 3 and odd ones from -3 to 1, each leaving a gap of 2 on the
    // other side. Every wall therefore adds about two corners.
    Wall("Wall" + std::to_string(i), {i + 0.5f, i % 2 == 0 ? 1.0f : -1.0f}, {0.2f, 4});
  }
  const auto path = Navigation().CalculatePath({-0.5f, 0}, {kWalls + 0.5f, 0});
  EXPECT_EQ(path.status, Engine::PathStatus::Partial);
  ASSERT_FALSE(path.corners.empty());
  EXPECT_NEAR(path.corners.front().x, -0.5f, 1e-3f);
  EXPECT_LT(path.corners.back().x, kWalls + 0.4f) << "short of the end";
  // The shortened path must still go round the walls, not jump ahead to the target.
  EXPECT_TRUE(Clear(path.corners));
  // False although the floor is connected: reachability shares the limit on a path's length.
  EXPECT_FALSE(Navigation().IsReachable({-0.5f, 0}, {kWalls + 0.5f, 0}));
  // A part of it is whole.
  EXPECT_EQ(Navigation().CalculatePath({-0.5f, 0}, {11, 0}).status, Engine::PathStatus::Complete);
}

}  // namespace
}  // namespace Testing
