#pragma once

#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace Engine {
class Entity;
class Random;
}  // namespace Engine

namespace Components::HopPath {

/// A point of the quadratic curve a → c bent towards b, at p clamped to [0, 1].
glm::vec2 Bezier(glm::vec2 a, glm::vec2 b, glm::vec2 c, float p);
/// A control point beside the line from a to c: `along` of the way there and `side` × the distance to its
/// left (negative: to its right).
glm::vec2 PointBeside(glm::vec2 a, glm::vec2 c, float along, float side);

/// Moves `mover` towards the target (read again at every step) in steps of 0.05 s of game time over `time`
/// seconds, each step from where it now is, bent through `control`; z becomes 0. It ends near, not on, the
/// target.
Engine::Routine Hop(Engine::Ref<Engine::Entity> mover, glm::vec2 control, std::function<glm::vec3()> target,
                    float time);

}  // namespace Components::HopPath
