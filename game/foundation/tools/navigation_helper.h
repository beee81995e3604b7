#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Tools {

/// Queries on the level's walkable area that enemies and bosses share: whether a point can be walked to,
/// the nearest walkable point, a reachable point on the grid around a target, and a free spot to summon
/// into. They run on the current world's navigation; without one, nothing is reachable.
class NavigationHelper final {
 public:
  NavigationHelper() = delete;

  /// True only for a complete path whose last corner lies less than 0.1 from the target (in x and y).
  static bool IsReachAble(glm::vec3 playerPos, glm::vec3 targetPos, int agentID = 0);
  /// The nearest walkable point within `maxDistance` (at least 0.05) into `result`; false and the zero
  /// vector when there is none.
  static bool SampleNavPos(glm::vec3 targetPos, glm::vec3& result, float maxDistance, int agentID = 0);
  /// The first point, in shuffled order, of the whole-step grid around the target (the target left out)
  /// that can be walked to from `playerPos`; none when no point can (a radius of 0 has no points). Each
  /// caller keeps its own position on none.
  static std::optional<glm::vec2> GenRandomReachAblePointAround(glm::vec3 playerPos, glm::vec3 targetPos, int radius,
                                                                int agentID = 0);
  /// A point within `radius` of `position` where no collider lies within 0.1; after 6 draws the last one,
  /// free or not.
  static glm::vec2 RandomCallPosition(glm::vec2 position, float radius);
};

}  // namespace Tools
