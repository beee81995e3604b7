/*
 * Computes curved paths and moves an entity along them: PointBeside supplies a control point, and
 * Hop feeds it to Bezier at each step.
 */
#include "game/views/items/hop_path.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/scene/entity.h"

namespace Components::HopPath {

glm::vec2 Bezier(glm::vec2 a, glm::vec2 b, glm::vec2 c, float p) {
  const float t = std::clamp(p, 0.0f, 1.0f);
  const glm::vec2 ab = a + (b - a) * t;
  const glm::vec2 bc = b + (c - b) * t;
  return ab + (bc - ab) * t;
}

glm::vec2 PointBeside(glm::vec2 a, glm::vec2 c, float along, float side) {
  const float d = glm::length(a - c);
  // Points that all but coincide get a zero normal instead of a division by zero, so the result
  // stays practically at a.
  const glm::vec2 n = d > 0.00001f ? glm::vec2(-(a.y - c.y), a.x - c.x) / d : glm::vec2(0.0f);
  return a + (c - a) * along + n * (d * side);
}

Engine::Routine Hop(Engine::Ref<Engine::Entity> mover, glm::vec2 control, std::function<glm::vec3()> target,
                    float time) {
  float elapsed = 0;
  while (true) {
    // The curve restarts from the current position while p grows, so steps compound; p stays below
    // 1, as the loop ends once elapsed reaches time.
    const glm::vec2 next = Bezier(glm::vec2(mover->Position()), control, glm::vec2(target()), elapsed / time);
    co_await Engine::WaitSeconds(0.05);
    mover->SetPosition({next.x, next.y, 0.0f});
    elapsed += 0.05f;
    if (elapsed >= time) break;
  }
}

}  // namespace Components::HopPath
