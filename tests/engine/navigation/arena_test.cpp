// The training arena's walkable area: the pond and the pen's fences are walked round, the pen is entered
// only by its open north side, and the mesh is drawn over the arena for a person to look at.
#include <glm/geometric.hpp>

#include "tests/engine/navigation/level_walkways.h"

namespace {

using Engine::PathStatus;

class ArenaWalkways : public Testing::LevelWalkways {
 protected:
  void SetUp() override {
    LevelWalkways::SetUp();
    Load("Assets/Scenes/Arena.scene", 21.6f);
  }
};

TEST_F(ArenaWalkways, ThePondIsWalkedRound) {
  EXPECT_FALSE(Navigation().SamplePosition({-2.5f, -4}, 0.5f)) << "the middle of the pond";
  // From below the pond to above it: the straight line would cross the water.
  const auto path = Navigation().CalculatePath({-3, -6.8f}, {-2, -1.2f});
  ASSERT_EQ(path.status, PathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  // The pond's shore, an ellipse of half-axes 2.24 and 1.26 about (-2.5, -4): no leg enters it.
  const auto inPond = [](glm::vec2 p) {
    const glm::vec2 d = (p - glm::vec2(-2.5f, -4)) / glm::vec2(2.24f, 1.26f);
    return glm::dot(d, d) < 1.0f;
  };
  for (std::size_t i = 0; i + 1 < path.corners.size(); ++i) {
    for (int step = 0; step <= 20; ++step) {
      const glm::vec2 at = glm::mix(path.corners[i], path.corners[i + 1], step / 20.0f);
      EXPECT_FALSE(inPond(at)) << "leg " << i << " at " << at.x << ", " << at.y;
    }
  }
}

TEST_F(ArenaWalkways, ThePenIsEnteredByItsOpenSide) {
  const glm::vec2 inside{3, 2.2f}, south{3, 0};
  ASSERT_TRUE(Navigation().IsReachable(south, inside));
  const auto path = Navigation().CalculatePath(south, inside);
  float northmost = -100;
  for (glm::vec2 corner : path.corners) northmost = std::max(northmost, corner.y);
  EXPECT_GT(northmost, 4.65f) << "round the fences' north ends";
}

TEST_F(ArenaWalkways, RandomPointsAroundTheWellStayOnTheMesh) {
  for (int i = 0; i < 50; ++i) {
    const auto p = Navigation().RandomReachablePoint({-2.5f, 2}, 2);
    ASSERT_TRUE(p);
    EXPECT_LE(glm::length(*p - glm::vec2(-2.5f, 2)), 2.0f);
    EXPECT_TRUE(Navigation().IsReachable({-2.5f, 2}, *p));
  }
}

TEST_F(ArenaWalkways, TheMeshDrawnOverTheArena) {
  const auto [arena, painted] = SaveMeshPicture("arena-navigation");
  const glm::ivec2 pond = ToPixel({-2.5f, -4}), yard = ToPixel({0, 0});
  EXPECT_TRUE(Near(painted.At(pond.x, pond.y), arena.At(pond.x, pond.y), 0));
  EXPECT_FALSE(Near(painted.At(yard.x, yard.y), arena.At(yard.x, yard.y), 2));
}

}  // namespace
