#pragma once

#include <limits>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/navigation/navigation_path.h"
#include "game/characters/abilities/ability.h"

namespace Characters {

class AbilityMovement;

/// Walks a character to a target along a path over the level's navigation mesh: the path is asked for again
/// at most once each `refreshInterval` seconds, start and target are snapped onto the mesh, and a target
/// that no path reaches is approached toward the last place that had one. It steers through the movement
/// ability; reaching the target stops the steering but keeps the target, so a target that moves on is
/// followed again at the next refresh.
class AbilityPathFinder final : public Ability {
 public:
  static void Describe(Engine::Fields<AbilityPathFinder>& fields);

  /// Null clears the target and stops the walk at once; a target lets the next frame ask for a path.
  void SetNewDestination(Engine::Entity* destination);
  Engine::Entity* Target() const { return target.TryGet(); }
  /// No target, or the target within the waypoint threshold (and a hundredth) in 3D.
  bool ReachedDestination() const;

  /// The nearest point of the mesh within `maxDistance`, for this ability's agent; none off the mesh.
  std::optional<glm::vec2> SamplePosition(glm::vec3 position, float maxDistance) const;
  Engine::PathStatus CalculatePath(glm::vec3 from, glm::vec3 to, Engine::NavigationPath& path) const;

  /// The corners of the current path, and the one walked to (-1 when the path is done).
  const std::vector<glm::vec2>& Waypoints() const { return _agentPath.corners; }
  int NextWaypointIndex() const { return nextWaypointIndex; }
  float DistanceToNextWaypoint() const { return distanceToNextWaypoint; }
  glm::vec3 LastValidTargetPosition() const { return _lastValidTargetPosition; }
  /// How many paths were asked for since the ability started.
  int RequestCount() const { return _requests; }

  void ProcessAbility() override;

  int agentTypeID = 0;
  Engine::Ref<Engine::Entity> target;
  float distanceToWaypointThreshold = 0.1f;
  float closestPointThreshold = 1;
  float refreshInterval = 1;

 protected:
  void OnStart() override;

 private:
  void RequestPath(glm::vec3 from, glm::vec3 to);
  double Now() const;

  Engine::NavigationPath _agentPath;
  int nextWaypointIndex = -1;
  glm::vec3 nextWaypointDirection{0.0f};
  float distanceToNextWaypoint = 0;
  glm::vec3 _direction{0.0f};
  glm::vec2 _newMovement{0.0f};
  glm::vec3 _lastValidTargetPosition{0.0f};
  glm::vec3 _startSnapped{0.0f};
  glm::vec3 _targetSnapped{0.0f};
  bool _targetSnappedOnMesh = false;
  bool _pathFound = false;
  double _lastRequestAt = std::numeric_limits<float>::lowest();
  int _requests = 0;
  Engine::Ref<AbilityMovement> _characterMovement;
};

}  // namespace Characters
