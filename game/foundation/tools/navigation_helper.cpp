/*
 * Answers reachability and placement questions against the current world, looked up anew in each
 * call, so nothing is kept between calls. The path and sampling queries drop z and work in x and y
 * alone. The random reachable point reuses the path test on one candidate after another, while the
 * summoning spot asks physics for overlaps and does not consult navigation.
 */
#include "game/foundation/tools/navigation_helper.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/navigation.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "framework/core/random_helper.h"

namespace Tools {
namespace {

Engine::Navigation* NavigationOf(Engine::World* world) {
  return world ? world->GetSystem<Engine::Navigation>() : nullptr;
}

}  // namespace

bool NavigationHelper::IsReachAble(glm::vec3 playerPos, glm::vec3 targetPos, int agentID) {
  Engine::Navigation* navigation = NavigationOf(Engine::World::Current());
  if (!navigation) return false;
  Engine::NavigationPath path;
  const Engine::PathStatus status =
      navigation->CalculatePath({playerPos.x, playerPos.y}, {targetPos.x, targetPos.y}, path, agentID);
  // The corners must be known to be non-empty before back() reads the last one.
  if (status != Engine::PathStatus::Complete || path.corners.empty()) return false;
  const glm::vec2 end = path.corners.back();
  return std::hypot(end.x - targetPos.x, end.y - targetPos.y) < 0.1f;
}

bool NavigationHelper::SampleNavPos(glm::vec3 targetPos, glm::vec3& result, float maxDistance, int agentID) {
  // Cleared before the first early return, so a failed call leaves no stale point behind.
  result = glm::vec3(0.0f);
  Engine::Navigation* navigation = NavigationOf(Engine::World::Current());
  if (!navigation) return false;
  const auto found = navigation->SamplePosition({targetPos.x, targetPos.y}, std::max(maxDistance, 0.05f), agentID);
  if (!found) return false;
  result = {found->x, found->y, 0.0f};
  return true;
}

std::optional<glm::vec2> NavigationHelper::GenRandomReachAblePointAround(glm::vec3 playerPos, glm::vec3 targetPos,
                                                                         int radius, int agentID) {
  Engine::World* world = Engine::World::Current();
  if (!world) return std::nullopt;
  const auto candidates =
      Zorvek::Runtime::Core::RandomHelper::GenAroundPoints(radius, {targetPos.x, targetPos.y}, world->GetRandom());
  for (glm::vec2 candidate : candidates) {
    // Each candidate tried costs a whole path calculation, so a large radius with few reachable
    // points is the slow case.
    if (IsReachAble(playerPos, {candidate.x, candidate.y, 0}, agentID)) return candidate;
  }
  return std::nullopt;
}

glm::vec2 NavigationHelper::RandomCallPosition(glm::vec2 position, float radius) {
  constexpr int kDraws = 6;
  constexpr float kClearance = 0.1f;
  Engine::World* world = Engine::World::Current();
  if (!world) return position;
  auto* physics = world->GetSystem<Engine::Physics>();
  glm::vec2 drawn = position;
  for (int draw = 1; draw <= kDraws; ++draw) {
    drawn = position + radius * world->GetRandom().InsideUnitCircle();
    Engine::Collider* found[1];
    // The sixth draw leaves the loop before the overlap query, so at most five queries run;
    // without physics the first draw is taken. One slot is enough because only a count of zero
    // matters.
    if (draw == kDraws || !physics || physics->OverlapCircle(drawn, kClearance, 0xffffffffu, found) == 0) break;
  }
  return drawn;
}

}  // namespace Tools
