#pragma once

#include <array>
#include <span>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/content/asset_ref.h"
#include "engine/content/fields.h"
#include "engine/physics/physics.h"
#include "framework/core/zorvek_behaviour.h"
#include "game/characters/bullets/bullet_args.h"

namespace Engine {
class AudioClip;
class Template;
}  // namespace Engine

namespace Characters {

class Character;
class IAttackable;
class IBulletLayers;

/// A projectile in flight: each frame it casts one ray over the distance its velocity covers, lets its kind
/// decide hit by hit (the enemies' hits before any other), and ends at a hit or past its range. The hero's
/// shot modifiers make it pierce, ricochet toward the next enemy or bounce off walls.
class Bullet : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  static constexpr int kMaxHits = 8;
  /// Ricochets look for their next target this far from the one hit.
  static constexpr float kRicochetRadius = 6;
  /// A bounce starts the new leg this far along the reflection from the wall.
  static constexpr float kBounceOffset = 0.1f;
  /// How far before the step and past the wall the ray that finds a wall's normal reaches.
  static constexpr float kWallLookBack = 0.5f;
  /// How many more walls one bounce may turn off at once, in a corner, before it gives up turning.
  static constexpr int kMaxCornerBounces = 4;
  static constexpr const char* kZeroVelocityWarning = "Velocity is 'zero' or PhysicsBody is missed";

  static void Describe(Engine::Fields<Bullet>& fields) {
    fields.Add("efxHit", &Bullet::efxHit).Add("sfxHit", &Bullet::sfxHit);
  }

  BulletArgs& Args() { return _args; }
  const BulletArgs& Args() const { return _args; }

  /// Binds the bullet to its owner and layers and places it at the owner's muzzle.
  void Initialize(Character& character, const IBulletLayers* layers);
  /// Starts a leg at `angle` degrees from where the bullet is.
  void Shoot(float angle);
  void Ricochet(glm::vec2 from, float angle);
  void DismissAt(glm::vec2 point);
  void PlayHitEffectAt(glm::vec2 point);
  void PlayHitSfxAt(glm::vec2 point);
  void PlayHitEfxAt(glm::vec2 point);
  bool IsImpassable(const Engine::Entity& target) const;
  /// Bounces off the wall hit at `point` when it may, else ends there.
  void BoundWallIfPossible(glm::vec2 point);
  /// After damaging `attackable` at `point`: ricochets when it may, else flies on (piercing) or ends.
  void RicochetIfPossible(glm::vec2 point, IAttackable& attackable);
  /// A ricocheting copy of this bullet at `position`.
  Bullet* SpawnNew(glm::vec3 position);
  /// Clears every trail among the bullet's children.
  void ClearTrailEfx();

  Engine::AssetRef<Engine::Template> efxHit;
  /// The address of the clip of the hero's hits; a sound is baked from its source, so it is checked when it plays.
  std::string sfxHit;

 protected:
  void OnWake() override;
  void OnDestroy() override;
  void OnUpdate() override;

  /// One flight step.
  void LetBulletFly();
  void UpdateWithMovedDistance();
  /// The first hit of the list that the kind accepts; its point goes to `position`.
  bool CheckObjects(std::span<const Engine::RaycastHit> hits, glm::vec2& position);
  /// The kind's decision for one hit: true ends this step.
  virtual bool CheckObject(Engine::Collider& collider, glm::vec2 point) = 0;
  virtual void MaximumRangeExceeded();
  Engine::RigidBody* Body() const { return _rigidbody.TryGet(); }
  glm::vec2 Position2D() const;

 private:
  BulletArgs _args;
  std::array<Engine::RaycastHit, kMaxHits> _objectArray{};
  std::array<Engine::RaycastHit, kMaxHits> _enemyList{};
  std::array<Engine::RaycastHit, kMaxHits> _objectList{};
  Engine::Ref<Engine::RigidBody> _rigidbody;
  // Set when a hit of the current step started a new leg (a bounce or a ricochet of this bullet): the step
  // then ends where the new leg starts.
  bool _redirected = false;
};

}  // namespace Characters
