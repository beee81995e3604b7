/*
 * Turns angles into unit vectors and pairs of points into angles, the degree versions going
 * through the radian ones.
 */
#include "game/foundation/tools/coordinate_helper.h"

#include <cmath>

namespace Tools {
namespace {
constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kDegToRad = 0.017453292f;
}  // namespace

glm::vec2 CoordinateHelper::GetVectorFromRad(float radians) { return {std::cos(radians), std::sin(radians)}; }

glm::vec2 CoordinateHelper::GetVectorFromDeg(float degrees) { return GetVectorFromRad(degrees * kDegToRad); }

float CoordinateHelper::CalculateRad(glm::vec3 p1, glm::vec3 p2) {
  const float dx = p1.x - p2.x;
  const float dy = p1.y - p2.y;
  // Taken first, since the slope below would divide by zero.
  if (dx == 0) return dy > 0 ? kPi / 2 : -kPi / 2;
  // Only the acute angle to the x axis; the signs pick the quadrant, so dx -1 and dy 1 give π/4
  // here and 3π/4 as the result.
  const float a = std::atan(std::fabs(dy / dx));
  if (dx > 0) return dy >= 0 ? a : kTwoPi - a;
  return dy >= 0 ? kPi - a : kPi + a;
}

float CoordinateHelper::CalculateDeg(glm::vec3 p1, glm::vec3 p2) { return CalculateRad(p1, p2) * 180 / kPi; }

}  // namespace Tools
