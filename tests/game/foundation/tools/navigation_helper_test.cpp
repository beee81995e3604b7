// The navigation queries enemies and bosses share, on small levels baked for each behaviour.
#include "game/foundation/tools/navigation_helper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace {

using Tools::NavigationHelper;

/// A level of walls on the real physics, with a walkable area baked over it for agent 0.
class Levels : public Testing::WorldFixture {
 protected:
  // Rooms and walls are put on this layer so that the navigation bake and the physics queries
  // treat them as obstacles.
  static constexpr int kWalls = 6;  // "Obstacles"

  void SetUp() override {
    WorldFixture::SetUp();
    WorldSystems systems;
    systems.physics = true;
    // The bake cache goes to a temporary folder owned by the fixture, so a test does not pick up
    // areas baked by another one.
    systems.navigation = Engine::NavigationOptions{cache.Path()};
    Assemble(std::move(systems));
    Engine::Physics::Of(World()).SetGravity({0, 0});
  }
  void Surface(glm::vec2 size) {
    World().Build([&] {
      auto& surface = World().CreateEntity("Walkable").AddComponent<Engine::NavigationSurface>();
      surface.size = size;
      // Agent 0 has a radius of 0.25, so walkable ground ends that far from a wall. The distances
      // in the tests below are worked out from this value.
      surface.agents = {{0, 0.25f}};
    });
  }
  void Wall(const std::string& name, glm::vec2 at, glm::vec2 size) {
    World().Build([&] {
      Engine::Entity& wall = World().CreateEntity(name);
      wall.SetLayer(kWalls);
      wall.SetPosition({at, 0});
      wall.AddComponent<Engine::BoxCollider>().size = size;
    });
  }
  void Room(glm::vec2 at, float side) {
    World().Build([&] {
      Engine::Entity& room = World().CreateEntity("Room");
      room.SetLayer(kWalls);
      room.SetPosition({at, 0});
      // A chain has edges but no filled inside, so the ground within the room stays walkable
      // though no path leads in. The loop flag adds the fourth side, from the last point back to
      // the first.
      auto& walls = room.AddComponent<Engine::ChainCollider>();
      const float h = side / 2;
      walls.points = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
      walls.loop = true;
    });
  }

  Testing::TempFolder cache;
};

TEST_F(Levels, OnlyACompletePathThatEndsAtTheTargetIsReachable) {
  Surface({12, 10});
  Wall("Pillar", {2, 0}, {1.2f, 1.2f});
  Room({-3.5f, 2.5f}, 2.5f);
  // The pillar's left side is at 2 - 0.6 = 1.4 and walkable ground ends at 1.15. The target at 1.3
  // is thus 0.15 off the nearest point a path can end at, which is already too far to count as
  // reached.
  const struct {
    const char* what;
    glm::vec3 target;
    bool reachable;
  } cases[] = {
      {"open ground round the pillar", {4, 0, 0}, true},
      {"inside the pillar: a partial path", {2, 0, 0}, false},
      {"inside a closed room: no path", {-3.5f, 2.5f, 0}, false},
      {"beyond the walkable area", {0, 8, 0}, false},
      {"0.15 beside the pillar's walkable edge", {2 - 0.6f - 0.25f + 0.15f, 0, 0}, false},
      {"a target's z does not count", {-1, -3, 7}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NavigationHelper::IsReachAble({-3, -3, 0}, c.target, 0), c.reachable);
  }
}

TEST_F(Levels, TheNearestWalkablePointIsFoundWithinTheDistance) {
  Surface({10, 10});
  Wall("Wall", {0, 0}, {2, 2});  // walkable again 0.25 beyond its edge, at x = 1.25
  glm::vec3 found{9, 9, 9};
  EXPECT_TRUE(NavigationHelper::SampleNavPos({1.0f, 0, 0}, found, 0.5f, 0));
  EXPECT_NEAR(found.x, 1.25f, 0.02f);
  EXPECT_NEAR(found.y, 0, 0.02f);
  // From the wall's centre the nearest walkable point is 1.25 away, beyond the 0.5 allowed. The
  // output is overwritten even on failure, and since zero is also a real position, callers have to
  // go by the returned flag.
  EXPECT_FALSE(NavigationHelper::SampleNavPos({0, 0, 0}, found, 0.5f, 0));
  EXPECT_EQ(found, glm::vec3(0.0f)) << "nothing found reads as the zero vector";
  // The point is 0.03 from the walkable edge, so a distance of 0 finds it only because it is
  // raised to 0.05.
  EXPECT_TRUE(NavigationHelper::SampleNavPos({1.22f, 0, 0}, found, 0, 0)) << "never nearer than 0.05";
}

TEST_F(Levels, AReachablePointAroundATargetOrNone) {
  Surface({12, 12});
  Room({3, 3}, 3);
  const glm::vec3 hero{-3, -3, 0};
  EXPECT_FALSE(NavigationHelper::GenRandomReachAblePointAround(hero, {-2, -2, 0}, 0, 0).has_value())
      << "a radius of 0 has no points around the target";
  // Repeated because the point is drawn at random; each draw has to keep all the rules.
  for (int i = 0; i < 5; ++i) {
    const auto point = NavigationHelper::GenRandomReachAblePointAround(hero, {-2, -2, 0}, 2, 0);
    ASSERT_TRUE(point.has_value());
    EXPECT_NE(*point, glm::vec2(-2, -2)) << "never the target itself";
    EXPECT_LE(std::abs(point->x + 2), 2.0f);
    EXPECT_LE(std::abs(point->y + 2), 2.0f);
    // Grid steps count from the target, and this target has whole coordinates, so the points have
    // them too.
    EXPECT_EQ(point->x, std::round(point->x)) << "on the whole-step grid";
    EXPECT_TRUE(NavigationHelper::IsReachAble(hero, {point->x, point->y, 0}, 0));
  }
  // A radius of 1 covers 2 to 4 on both axes, and the room spans 1.5 to 4.5, so no candidate lies
  // outside it.
  EXPECT_FALSE(NavigationHelper::GenRandomReachAblePointAround(hero, {3, 3, 0}, 1, 0).has_value())
      << "every point around lies in the closed room: none, never (0, 0)";
}

TEST_F(Levels, ASummonInsideAWallDrawsSixTimesAndTakesTheLast) {
  Wall("Rock", {0, 0}, {8, 8});
  // A copy of the world's generator yields the same draws as the original, which lets the test
  // work out the expected points itself.
  Engine::Random replay = World().GetRandom();
  // The rock reaches 4 from the centre and the draws at most 2, so each one lands inside it. After
  // six tries the last is returned although it is blocked.
  const glm::vec2 drawn = NavigationHelper::RandomCallPosition({0, 0}, 2);
  glm::vec2 sixth{0.0f};
  for (int i = 0; i < 6; ++i) sixth = 2.0f * replay.InsideUnitCircle();
  EXPECT_EQ(drawn, sixth);
  // Both generators give the same next value only if the call used exactly as many draws as the
  // replay.
  EXPECT_EQ(World().GetRandom().Next(), replay.Next()) << "no seventh draw";

  Engine::Random open = World().GetRandom();
  const glm::vec2 free = NavigationHelper::RandomCallPosition({10, 0}, 1);
  EXPECT_EQ(free, glm::vec2(10, 0) + open.InsideUnitCircle()) << "a free first draw is kept";
}

}  // namespace
