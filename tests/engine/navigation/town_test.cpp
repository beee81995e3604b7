// The town's walkable area as the game ships it: every landmark's front reaches every other, the buildings
// stay solid, and the mesh is drawn over the town for a person to look at.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include <glm/geometric.hpp>

#include "engine/content/asset_catalogue.h"
#include "engine/navigation/navigation.h"
#include "tests/engine/navigation/level_walkways.h"

namespace {

constexpr const char* kTown = "Assets/Scenes/Parts/Part1/Main.scene";

class TownWalkways : public Testing::LevelWalkways {
 protected:
  void SetUp() override {
    LevelWalkways::SetUp();
    Load(kTown, 14.8f);
  }
};

TEST_F(TownWalkways, EveryLandmarksFrontReachesEveryOther) {
  struct Place {
    const char* name;
    glm::vec2 at;
  };
  const Place places[] = {
      {"inside the north gate", {0, 6.0f}},       {"inside the south gate", {0, -6.3f}},
      {"before the smithy", {-2.2f, 2.9f}},       {"before the inn", {2.2f, 2.9f}},
      {"before the market stall", {2.3f, -4.0f}}, {"beside the well", {-1.0f, -1.0f}},
      {"before the waypoint", {1.5f, -1.4f}},     {"the north-east corner", {3.2f, 6.0f}},
  };
  for (const Place& from : places) {
    for (const Place& to : places) {
      if (&from == &to) continue;
      EXPECT_TRUE(Navigation().IsReachable(from.at, to.at)) << from.name << " to " << to.name;
    }
  }
  EXPECT_EQ(Navigation().BakeCount(), 1);
}

TEST_F(TownWalkways, BuildingsTreesAndWallsAreNotWalkedOn) {
  const glm::vec2 solid[] = {{-2.2f, 3.9f},  {2.2f, 3.9f}, {2.3f, -3.25f}, {-1.9f, -0.8f},
                             {1.5f, -0.75f}, {-3.95f, 0},  {3.95f, 2},     {-2.45f, 6.85f}};
  for (glm::vec2 p : solid) EXPECT_FALSE(Navigation().SamplePosition(p, 0.05f)) << p.x << ", " << p.y;
  // The gates let one through between their pillars.
  EXPECT_TRUE(Navigation().SamplePosition({0, 6.75f}, 0.01f));
  EXPECT_TRUE(Navigation().SamplePosition({0, -6.7f}, 0.01f));
}

TEST_F(TownWalkways, TheMeshDrawnOverTheTown) {
  const Engine::NavigationMesh* mesh = Navigation().Mesh(0);
  ASSERT_TRUE(mesh);
  const auto [town, frame] = SaveMeshPicture("town-navigation");
  // The square is painted over, the smithy is not.
  const auto at = [this](glm::vec2 world) { return glm::ivec2(ToPixel(world)); };
  const glm::ivec2 square = at({0.6f, -0.3f}), smithy = at({-2.2f, 3.9f});
  EXPECT_FALSE(Near(frame.At(square.x, square.y), town.At(square.x, square.y), 2));
  EXPECT_TRUE(Near(frame.At(smithy.x, smithy.y), town.At(smithy.x, smithy.y), 0));
  EXPECT_GT(mesh->PolygonCount(), 10);
}

}  // namespace
