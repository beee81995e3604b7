#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/skeleton_animation.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_handler.h"
#include "engine/routines/routine.h"
#include "framework/core/zorvek_behaviour.h"

namespace Characters {

class CharacterAttributes;
class IAttackable;

/// A flower demon asleep as a flower: the first character that walks into it (the hero or an enemy) or the
/// first bullet that hits it wakes it, without harm; while it unfolds ("stand") hits are spent on nothing;
/// awake, it is an enemy with its bar and a body's collider, and hits hurt it.
class FlowerDemon final : public Zorvek::Runtime::Core::ZorvekBehaviour, public Engine::ContactHandler {
 public:
  static constexpr glm::vec2 ColliderSize{1, 1.8f};
  static constexpr glm::vec2 ColliderOffset{0, 0.6f};

  static void Describe(Engine::Fields<FlowerDemon>& fields);

  bool IsActivated() const { return _isActivated; }
  bool IsTransforming() const { return _isTransforming; }
  /// A normal bullet's hit.
  void WatHit(glm::vec3 direction, glm::vec3 position, const std::shared_ptr<CharacterAttributes>& source, float ratio);
  /// Starts waking, once.
  void Activate();
  Engine::Routine WaitActive();

  void OnTriggerEnter(Engine::Collider& other) override;

  Engine::Ref<Engine::SkeletonAnimation> skeletonAnim;
  Engine::Ref<Engine::BoxCollider> collider2d;
  Engine::Ref<Engine::Entity> objectUI;
  std::string sfxHit;
  std::string sfxTransform;

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  bool _isActivated = false;
  bool _isTransforming = false;
  Engine::RoutineHandle _coroutine;
  Engine::Ref<Engine::Component> _attackableAbility;
};

}  // namespace Characters
