#include "framework/core/random_helper.h"

namespace Zorvek::Runtime::Core {

std::vector<glm::vec2> RandomHelper::GenAroundPoints(int radius, glm::vec2 offset, Engine::Random& random) {
  std::vector<glm::vec2> points;
  if (radius <= 0) return points;
  points.reserve(static_cast<std::size_t>((2 * radius + 1) * (2 * radius + 1) - 1));
  for (int i = -radius; i <= radius; ++i) {
    for (int j = -radius; j <= radius; ++j) {
      if (i == 0 && j == 0) continue;
      points.push_back({offset.x + static_cast<float>(i), offset.y + static_cast<float>(j)});
    }
  }
  ShuffleList(points, random);
  return points;
}

}  // namespace Zorvek::Runtime::Core
