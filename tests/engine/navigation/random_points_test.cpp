// Random reachable points: on the mesh, within the radius, reachable, and the same for the same seed.
#include <glm/geometric.hpp>

#include "tests/engine/navigation/walkways.h"

namespace Testing {
namespace {

class RandomPoints : public Walkways {
 protected:
  /// A level with a wall and a closed room beside the centre.
  void Build() {
    Surface({12, 12});
    Wall("Wall", {1.5f, 0}, {0.5f, 4});
    Room("Room", {-3, 3}, 2);
  }
  std::vector<glm::vec2> Draw(int count, glm::vec2 around, float radius) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < count; ++i) {
      auto point = Navigation().RandomReachablePoint(around, radius);
      if (point) points.push_back(*point);
    }
    return points;
  }
};

TEST_F(RandomPoints, EveryPointIsOnTheMeshWithinTheRadiusAndReachable) {
  Build();
  const glm::vec2 around{0, 0};
  const auto points = Draw(200, around, 3);
  ASSERT_EQ(points.size(), 200u);
  int beyondTheWall = 0;
  for (glm::vec2 p : points) {
    EXPECT_LE(glm::length(p - around), 3.0f + 1e-4f);
    EXPECT_TRUE(OnMesh(p)) << p.x << ", " << p.y;
    EXPECT_TRUE(Navigation().IsReachable(around, p)) << p.x << ", " << p.y;
    // The room's floor is within the radius but not reachable.
    EXPECT_FALSE(glm::length(p - glm::vec2(-3, 3)) < 0.9f) << p.x << ", " << p.y;
    beyondTheWall += p.x > 1.8f;
  }
  EXPECT_GT(beyondTheWall, 0) << "the points spread round the wall too";
}

TEST_F(RandomPoints, TheSameSeedDrawsTheSamePoints) {
  Again(7);
  Build();
  const auto first = Draw(20, {0, 0}, 4);
  Again(7);
  Build();
  EXPECT_EQ(Draw(20, {0, 0}, 4), first);
  Again(8);
  Build();
  EXPECT_NE(Draw(20, {0, 0}, 4), first);
}

TEST_F(RandomPoints, NoneIsFoundAroundAPointOffTheMeshOrWithoutARadius) {
  Build();
  EXPECT_FALSE(Navigation().RandomReachablePoint({0, 20}, 3)) << "far off the mesh";
  EXPECT_FALSE(Navigation().RandomReachablePoint({0, 0}, 0));
  EXPECT_FALSE(Navigation().RandomReachablePoint({0, 0}, -1));
  // Inside the room every point found stays in the room.
  for (glm::vec2 p : Draw(30, {-3, 3}, 5)) EXPECT_LT(glm::length(p - glm::vec2(-3, 3)), 1.5f);
}

}  // namespace
}  // namespace Testing
