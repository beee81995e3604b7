/*
 * Steers a character along the corners of a navigation path. ProcessAbility does the work per
 * frame: it requests a path when the refresh is due, moves on to the next corner when the current
 * one is close enough, and hands the direction to AbilityMovement. RequestPath fills _agentPath
 * and resets nextWaypointIndex, and the two must stay in step, because the index points into the
 * path's corners. An index below 1 means there is nothing to steer toward.
 */
#include "game/characters/abilities/ability_path_finder.h"

#include <glm/geometric.hpp>

#include "engine/navigation/navigation.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/world.h"
#include "game/characters/abilities/ability_movement.h"
#include "game/characters/core/character.h"

namespace Characters {
namespace {

float Distance2D(glm::vec3 a, glm::vec2 b) { return glm::length(glm::vec2(a.x, a.y) - b); }

}  // namespace

void AbilityPathFinder::Describe(Engine::Fields<AbilityPathFinder>& fields) {
  fields.Add("agentTypeID", &AbilityPathFinder::agentTypeID)
      .Add("target", &AbilityPathFinder::target)
      .Add("distanceToWaypointThreshold", &AbilityPathFinder::distanceToWaypointThreshold)
      .Add("closestPointThreshold", &AbilityPathFinder::closestPointThreshold)
      .Add("refreshInterval", &AbilityPathFinder::refreshInterval);
}

void AbilityPathFinder::OnStart() {
  Ability::OnStart();
  _characterMovement = GetComponent<AbilityMovement>();
  // Until some target has been reachable, the fallback destination is the place where the
  // character started.
  _lastValidTargetPosition = GetEntity().Position();
}

double AbilityPathFinder::Now() const { return GetWorld().Time().Time(); }

void AbilityPathFinder::SetNewDestination(Engine::Entity* destination) {
  if (!destination) {
    target = {};
    // ProcessAbility returns early without a target, so it would never clear the last direction;
    // the walk has to be stopped here.
    if (AbilityMovement* movement = _characterMovement.TryGet()) movement->SetMovement({0, 0});
    return;
  }
  target = destination;
  _lastRequestAt = 0;
}

bool AbilityPathFinder::ReachedDestination() const {
  const Engine::Entity* destination = target.TryGet();
  if (!destination) return true;
  // With the default threshold of 0.1, a distance of 0.11 still counts as reached, up to rounding.
  return glm::length(GetEntity().Position() - destination->Position()) <= distanceToWaypointThreshold + 0.01f;
}

std::optional<glm::vec2> AbilityPathFinder::SamplePosition(glm::vec3 position, float maxDistance) const {
  auto* navigation = GetWorld().GetSystem<Engine::Navigation>();
  if (!navigation) return std::nullopt;
  return navigation->SamplePosition({position.x, position.y}, maxDistance, agentTypeID);
}

Engine::PathStatus AbilityPathFinder::CalculatePath(glm::vec3 from, glm::vec3 to, Engine::NavigationPath& path) const {
  auto* navigation = GetWorld().GetSystem<Engine::Navigation>();
  if (!navigation) {
    path.status = Engine::PathStatus::None;
    // Clearing the corners keeps an earlier path from being followed when there is no navigation
    // system.
    path.corners.clear();
    return Engine::PathStatus::None;
  }
  return navigation->CalculatePath({from.x, from.y}, {to.x, to.y}, path, agentTypeID);
}

void AbilityPathFinder::RequestPath(glm::vec3 from, glm::vec3 to) {
  _lastRequestAt = Now();
  ++_requests;
  nextWaypointIndex = 0;
  _startSnapped = from;
  // Only x and y come from the mesh; z stays that of the given position. If no mesh point lies
  // within closestPointThreshold, the raw position is used.
  if (auto snapped = SamplePosition(from, closestPointThreshold)) _startSnapped = {snapped->x, snapped->y, from.z};
  _targetSnapped = to;
  _targetSnappedOnMesh = false;
  if (auto snapped = SamplePosition(to, closestPointThreshold)) {
    _targetSnapped = {snapped->x, snapped->y, to.z};
    _targetSnappedOnMesh = true;
  }
  // Any status other than None counts as found, and only then does the snapped target become the
  // new fallback.
  _pathFound = CalculatePath(_startSnapped, _targetSnapped, _agentPath) != Engine::PathStatus::None;
  if (_pathFound) {
    _lastValidTargetPosition = _targetSnapped;
  } else {
    // Replaces the failed path with one to the last reachable place, so the character keeps
    // approaching instead of stopping.
    CalculatePath(from, _lastValidTargetPosition, _agentPath);
  }
  // Corner 0 is the start of the path, so walking begins toward corner 1. A path of one corner or
  // none leaves the index at 0, which gives no steering.
  if (_agentPath.corners.size() > 1) nextWaypointIndex = 1;
}

void AbilityPathFinder::ProcessAbility() {
  const Engine::Entity* destination = target.TryGet();
  if (!destination || !Permitted()) return;
  const Character* owner = Owner();
  // Frozen or trapped, the walk is left as it was.
  if (owner && owner->CurrentCondition() != Conditions::Normal) return;

  const glm::vec3 position = GetEntity().Position();
  // Both conditions must hold: a character already within the threshold asks for no path, however
  // long ago the last request was.
  if (Now() - _lastRequestAt >= refreshInterval &&
      glm::length(position - destination->Position()) >= distanceToWaypointThreshold) {
    RequestPath(position, destination->Position());
  }

  const auto& corners = _agentPath.corners;
  const int count = static_cast<int>(corners.size());
  if (count > 0 && nextWaypointIndex != -1 && nextWaypointIndex < count &&
      Distance2D(position, corners[nextWaypointIndex]) <= distanceToWaypointThreshold) {
    // At most one corner is passed per frame. With three corners the index runs 1, 2, then -1,
    // which marks the path as done.
    nextWaypointIndex = nextWaypointIndex + 1 < count ? nextWaypointIndex + 1 : -1;
  }

  if (nextWaypointIndex >= 1 && nextWaypointIndex < count) {
    const glm::vec2 toWaypoint = corners[nextWaypointIndex] - glm::vec2(position.x, position.y);
    distanceToNextWaypoint = glm::length(toWaypoint);
    const glm::vec2 unit = distanceToNextWaypoint > 0.00001f ? toWaypoint / distanceToNextWaypoint : glm::vec2(0.0f);
    nextWaypointDirection = {unit, 0};
  } else {
    distanceToNextWaypoint = 0;
  }

  _newMovement = glm::vec2(0.0f);
  if (nextWaypointIndex >= 1 && nextWaypointIndex < count) {
    _direction = nextWaypointDirection;
    _newMovement = {_direction.x, _direction.y};
  }
  // Sent even when zero, because that is what stops the character at the end of its path.
  if (AbilityMovement* movement = _characterMovement.TryGet()) movement->SetMovement(_newMovement);
}

}  // namespace Characters
