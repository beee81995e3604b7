// Enemies walking paths over a small level's navigation mesh on the real frame loop: round a wall to a
// target that moves, a path asked for at most once a second, a target beside the mesh reached at its edge,
// an unreachable target approached toward the last place a path led to, and a trapped walker left alone.
#include "game/characters/abilities/ability_path_finder.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/collider.h"
#include "game/characters/abilities/ability_movement.h"
#include "tests/game/characters/arena.h"
#include "tests/support/temp_folder.h"

namespace CharacterTests {
namespace {

using Characters::AbilityMovement;
using Characters::AbilityPathFinder;
using Characters::Character;
using Characters::Conditions;

/// A walled field of 20 by 12 with a wall of 1 by 8 across its middle, baked for agent 0.
class Paths : public Arena {
 protected:
  static constexpr int kWalls = 6;

  // Navigation gets a temporary folder for its cache, so a run does not depend on what an earlier
  // one stored. The folder is a member and lasts as long as the fixture.
  void AddSystems(WorldSystems& systems) override { systems.navigation = Engine::NavigationOptions{_cache.Path()}; }
  void SetUp() override {
    Arena::SetUp();
    World().Build([&] {
      auto& surface = World().CreateEntity("Walkable").AddComponent<Engine::NavigationSurface>();
      // The field spans -10 to 10 by -6 to 6, and the middle wall reaches from -4 to 4 in y. That
      // leaves a gap of 2 at either end. An agent keeping 0.25 from wall and edge still has a
      // strip 1.5 wide, so there is a way round on both sides.
      surface.size = {20, 12};
      surface.agents = {{0, 0.25f}};
      Wall("Middle", {0, 0}, {1, 8});
    });
  }
  void Wall(const std::string& name, glm::vec2 at, glm::vec2 size) {
    Engine::Entity& wall = World().CreateEntity(name);
    wall.SetLayer(kWalls);
    wall.SetPosition({at, 0});
    wall.AddComponent<Engine::BoxCollider>().size = size;
  }
  // The finder is added before the first frame, so it takes part in the character's start like the
  // abilities of the prefab.
  AbilityPathFinder& Walker(glm::vec2 at, float speed = 3) {
    Character& bandit = Spawn(kBandit, at);
    auto& finder = bandit.GetEntity().AddComponent<AbilityPathFinder>();
    RunFrames(1);
    bandit.Attributes().MoveSpeed().BasicMap.AddOrUpdateValue("ATTR_KEY_BASIC", speed);
    return finder;
  }
  Engine::Entity& Target(glm::vec2 at) {
    Engine::Entity& target = World().CreateEntity("Target");
    target.SetPosition({at, 0});
    return target;
  }
  static glm::vec2 At(const Engine::Component& c) { return glm::vec2(c.GetEntity().Position()); }

 private:
  Testing::TempFolder _cache;
};

TEST_F(Paths, AWalkerGoesRoundTheWallToAMovingTargetAskingAtMostOnceASecond) {
  AbilityPathFinder& finder = Walker({-4, 0});
  Engine::Entity& target = Target({4, 0});
  RunSeconds(1);  // a destination set early waits for the first second of game time
  const double began = World().Time().Time();
  finder.SetNewDestination(&target);
  float farthestFromAxis = 0;
  int seconds = 0;
  RunUntil(
      [&] {
        // The predicate is used to sample the walk as well: the absolute value records the detour
        // whichever end of the wall the walker chooses.
        farthestFromAxis = std::max(farthestFromAxis, std::abs(At(finder).y));
        const double elapsed = World().Time().Time() - began;
        // One request at the outset and one more for each whole second: at 2.4 s at most 3 are
        // allowed.
        EXPECT_LE(finder.RequestCount(), static_cast<int>(elapsed) + 1) << "at " << elapsed << " s";
        // The variable works as a flag that lets the target step aside only once.
        if (elapsed > 2 && seconds == 0) {
          seconds = 1;
          target.SetPosition({4, 3, 0});  // it steps aside while the walker is on its way
        }
        return glm::length(At(finder) - glm::vec2(4, 3)) < 0.15f;
      },
      15);
  EXPECT_GT(farthestFromAxis, 4) << "the wall reaches 4 from the axis: the walker went round it";
  EXPECT_TRUE(finder.ReachedDestination() || glm::length(At(finder) - glm::vec2(4, 3)) < 0.15f);
  // Three seconds would leave time for further requests at one a second, so an unchanged count
  // shows that asking has stopped.
  const int requests = finder.RequestCount();
  RunSeconds(3);
  EXPECT_EQ(finder.RequestCount(), requests) << "no path is asked for while the target is within reach";
  EXPECT_EQ(finder.Target(), &target) << "reaching the target keeps it";
}

TEST_F(Paths, ReachingIsWithinTheThresholdAndAHundredth) {
  AbilityPathFinder& finder = Walker({-4, -3});
  EXPECT_TRUE(finder.ReachedDestination()) << "no target";
  const struct {
    float offset;
    bool reached;
  } cases[] = {{0.05f, true}, {0.109f, true}, {0.115f, false}, {1, false}};
  // The limit lies between 0.109, which still counts as reached, and 0.115, which does not. No
  // frame runs between setting the target and checking, so the walker has not moved and the offset
  // is exact.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    Engine::Entity& target = Target(At(finder) + glm::vec2(c.offset, 0));
    finder.SetNewDestination(&target);
    EXPECT_EQ(finder.ReachedDestination(), c.reached);
    // The finder lets go of the target before it is destroyed, so it is not left pointing at an
    // entity that is gone.
    finder.SetNewDestination(nullptr);
    target.Destroy();
  }
}

TEST_F(Paths, ATargetCloserThanTheThresholdAsksForNoPath) {
  AbilityPathFinder& finder = Walker({-4, -3});
  // Past the first second, in which no path would be asked for anyway, so the zero below is due to
  // the short distance.
  RunSeconds(1);
  Engine::Entity& target = Target(At(finder) + glm::vec2(0.05f, 0));
  finder.SetNewDestination(&target);
  RunSeconds(2);
  EXPECT_EQ(finder.RequestCount(), 0);
}

TEST_F(Paths, ATargetJustOffTheMeshIsReachedAtItsNearestPoint) {
  AbilityPathFinder& finder = Walker({-4, -3});
  RunSeconds(1);
  // The mesh ends 0.25 inside the field's edge at y = -6.
  Engine::Entity& target = Target({-6, -6.6f});
  finder.SetNewDestination(&target);
  RunSeconds(5);
  EXPECT_NEAR(At(finder).x, -6, 0.2f);
  EXPECT_NEAR(At(finder).y, -5.75f, 0.2f);
  // The valid position is the target moved onto the mesh: from y = -6.6 up to the mesh's edge at
  // -5.75.
  EXPECT_NEAR(finder.LastValidTargetPosition().y, -5.75f, 0.05f);
}

TEST_F(Paths, AnUnreachableTargetIsApproachedTowardTheLastPlaceAPathLedTo) {
  World().Build([&] {
    Engine::Entity& room = World().CreateEntity("Room");
    room.SetLayer(kWalls);
    room.SetPosition({6, 3, 0});
    auto& walls = room.AddComponent<Engine::ChainCollider>();
    // A closed square from 4.5 to 7.5 in x and 1.5 to 4.5 in y. The loop joins the last point to
    // the first; without it one side would stay open and the target could be reached.
    walls.points = {{-1.5f, -1.5f}, {1.5f, -1.5f}, {1.5f, 1.5f}, {-1.5f, 1.5f}};
    walls.loop = true;
  });
  AbilityPathFinder& finder = Walker({-6, -4});
  RunSeconds(1);
  Engine::Entity& target = Target({-2, -4});
  finder.SetNewDestination(&target);
  // Half a second at speed 3 covers about 1.5 of the 4 units, so the target jumps away while the
  // walker is still on its path. It has to finish that path to pass the checks.
  RunSeconds(0.5);
  target.SetPosition({6, 3, 0});  // inside the closed room
  RunSeconds(4);
  EXPECT_NEAR(finder.LastValidTargetPosition().x, -2, 0.05f);
  EXPECT_NEAR(finder.LastValidTargetPosition().y, -4, 0.05f);
  EXPECT_LT(glm::length(At(finder) - glm::vec2(-2, -4)), 0.2f) << "it waits where a path last led";
}

TEST_F(Paths, ATrappedWalkersMovementIsLeftAsItWas) {
  AbilityPathFinder& finder = Walker({-4, -3});
  RunSeconds(1);
  Engine::Entity& target = Target({-4, 3});
  finder.SetNewDestination(&target);
  RunFrames(3);
  auto& walker = *finder.GetEntity().GetComponent<Character>();
  const glm::vec2 walking = walker.FindAbility<AbilityMovement>()->Movement();
  // The walker must really be moving, or the comparison at the end would merely match zero with
  // zero.
  ASSERT_GT(glm::length(walking), 0.5f);
  const int requests = finder.RequestCount();
  walker.ConditionState()->ChangeState(Conditions::Imprisoned);
  // The target moves and more than two seconds pass, which would bring a new path if the walker
  // were free.
  target.SetPosition({4, 3, 0});
  RunSeconds(2.5);
  EXPECT_EQ(finder.RequestCount(), requests);
  EXPECT_EQ(walker.FindAbility<AbilityMovement>()->Movement(), walking);
}

TEST_F(Paths, ClearingTheDestinationStopsTheWalkAtOnce) {
  AbilityPathFinder& finder = Walker({-4, -3});
  RunSeconds(1);
  finder.SetNewDestination(&Target({-4, 3}));
  RunFrames(3);
  auto& walker = *finder.GetEntity().GetComponent<Character>();
  finder.SetNewDestination(nullptr);
  // Checked before another frame runs, so clearing the destination has to zero the movement
  // itself.
  EXPECT_EQ(walker.FindAbility<AbilityMovement>()->Movement(), glm::vec2(0, 0));
  EXPECT_EQ(finder.Target(), nullptr);
}

}  // namespace
}  // namespace CharacterTests
