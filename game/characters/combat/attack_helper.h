#pragma once

#include <initializer_list>

#include <glm/vec3.hpp>

#include "engine/scene/entity.h"

namespace Engine {
class World;
}

namespace Characters {

class IAttackTarget;

/// The shared nearest-target search of aiming and ricochets.
class AttackHelper final {
 public:
  AttackHelper() = delete;
  /// Overlapping colliders beyond this many are not considered.
  static constexpr int kColliderArraySize = 32;

  /// The nearest valid target on the mask's layers strictly within `radius` of `from` (x and y), its object
  /// not among `excludeTargets`; the first of equally near ones; nullptr when none qualifies.
  static IAttackTarget* FindTarget(Engine::World& world, glm::vec3 from, float radius, int layerMask,
                                   std::initializer_list<const Engine::Entity*> excludeTargets = {});
};

}  // namespace Characters
