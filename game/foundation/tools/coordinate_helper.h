#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Tools {

/// Direction vectors from angles and angles between points, in the level's x-y plane: bullets, dashes,
/// circle attacks and the aim share them.
class CoordinateHelper final {
 public:
  CoordinateHelper() = delete;

  static glm::vec2 GetVectorFromRad(float radians);
  static glm::vec2 GetVectorFromDeg(float degrees);
  /// The direction angle of p1 − p2 (z ignored), in [0, 2π), except that straight down (and no direction
  /// at all) gives −π/2.
  static float CalculateRad(glm::vec3 p1, glm::vec3 p2);
  static float CalculateDeg(glm::vec3 p1, glm::vec3 p2);
};

}  // namespace Tools
