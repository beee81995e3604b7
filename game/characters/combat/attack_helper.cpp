/*
 * Finds the nearest target by asking physics for the colliders in a circle, looking up the
 * IAttackTarget each one belongs to, and keeping the closest that passes the checks.
 */
#include "game/characters/combat/attack_helper.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>

#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "game/characters/combat/i_attack_target.h"

namespace Characters {

IAttackTarget* AttackHelper::FindTarget(Engine::World& world, glm::vec3 from, float radius, int layerMask,
                                        std::initializer_list<const Engine::Entity*> excludeTargets) {
  auto* physics = world.GetSystem<Engine::Physics>();
  if (!physics) return nullptr;
  // One buffer for every search: it runs each frame for every aiming character and must not allocate.
  static std::array<Engine::Collider*, kColliderArraySize> colliders;
  const int found =
      physics->OverlapCircle({from.x, from.y}, radius, static_cast<Engine::LayerMask>(layerMask), colliders);
  IAttackTarget* best = nullptr;
  // Starting at radius with a strict comparison drops a target whose collider overlaps the circle
  // but whose Position lies outside it: with radius 5, one at 5 is refused and one at 4.9 taken.
  float bestDistance = radius;
  for (int i = 0; i < found; ++i) {
    auto* target = colliders[i]->GetEntity().GetComponentInParent<IAttackTarget>();
    // Checked before Position, which for a destroyed character is the world origin.
    if (!target || target->IsInvalid()) continue;
    const Engine::Entity* object = target->Obj().TryGet();
    if (std::ranges::find(excludeTargets, object) != excludeTargets.end()) continue;
    const glm::vec3 at = target->Position();
    const float distance = glm::length(glm::vec2(at.x - from.x, at.y - from.y));
    if (distance < bestDistance) {
      bestDistance = distance;
      best = target;
    }
  }
  return best;
}

}  // namespace Characters
