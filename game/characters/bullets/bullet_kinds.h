#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/contact_handler.h"
#include "engine/routines/routine.h"
#include "game/characters/bullets/bullet.h"

namespace Characters {

/// Arrows, stones and strikes: damage what it may hit (half for a child), bounce off walls, ricochet.
class BulletNormal : public Bullet {
 protected:
  bool CheckObject(Engine::Collider& collider, glm::vec2 point) override;
};

/// A normal bullet that doubles its size over its first 4 units of flight.
class BulletForestWave final : public BulletNormal {
 public:
  static constexpr float Ratio0 = 1;
  static constexpr float Ratio1 = 2;

 protected:
  void OnUpdate() override;

 private:
  glm::vec3 _scaleBegin = glm::vec3(1.0f) * Ratio0;
  glm::vec3 _scaleFinal = glm::vec3(1.0f) * Ratio1;
};

/// A vine that traps whom it hits and never bounces.
class BulletVine final : public Bullet {
 public:
  static void Describe(Engine::Fields<BulletVine>& fields) { fields.Add("duration", &BulletVine::duration); }

  /// Seconds of the trap.
  float duration = 1.5f;

 protected:
  bool CheckObject(Engine::Collider& collider, glm::vec2 point) override;
};

/// An axe that flies out to its range or the first wall and comes back to its thrower, hitting each
/// target at most once each way.
class BulletWhirlingAxe final : public Bullet {
 public:
  /// Starts the return (once).
  void BackInHand();
  bool IsBacking() const { return _isBacking; }

 protected:
  void OnDestroy() override;
  void MaximumRangeExceeded() override;
  bool CheckObject(Engine::Collider& collider, glm::vec2 point) override;

 private:
  Engine::Routine ReturnToOwner();

  // Held by checked handles, so that an enemy made where a fallen one was is not taken for it.
  std::vector<Engine::Ref<Engine::Entity>> _objects1;
  std::vector<Engine::Ref<Engine::Entity>> _objects2;
  bool _isBacking = false;
  Engine::RoutineHandle _backInHandCoroutine;
};

/// The trigger area of a poison spray: the hero and enemies standing in it are poisoned, townsfolk not.
class BulletPoison final : public Zorvek::Runtime::Core::ZorvekBehaviour, public Engine::ContactHandler {
 public:
  /// The spray points 90 degrees less than the attack angle.
  void UpdateAngle(float angle);
  void OnTriggerStay(Engine::Collider& other) override;
};

}  // namespace Characters
