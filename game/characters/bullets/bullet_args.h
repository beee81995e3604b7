#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/entity.h"

namespace Characters {

class Character;
class CharacterAttributes;

/// One bullet's shot: who fired it with which attributes, how fast and how far, what it damages and what
/// stops it, the current leg of its flight, and what the hero's shot modifiers left it.
struct BulletArgs {
  Engine::Ref<Character> Owner;
  std::shared_ptr<CharacterAttributes> Attrs;
  float Speed = 0;
  /// The longest leg; a bounce or a ricochet starts a new one.
  float Range = 0;
  /// Only a bullet of ratio 1 bounces or ricochets.
  float DamageRatio = 1;
  int AttackLayer = 0;
  int ImpassableLayer = 0;
  float Angle = 0;
  glm::vec2 Direction{0.0f};
  glm::vec2 Velocity{0.0f};
  /// Where the current leg started.
  glm::vec3 Position{0.0f};
  float MovedDistance = 0;
  /// Never damaged twice in a row.
  Engine::Ref<Engine::Entity> PreviousHit;
  bool IsPiercingShot = false;
  /// A ricocheting bullet passes walls.
  bool IsRicocheting = false;
  /// Deals half damage.
  bool IsChildBullet = false;
  int BouncyWallLeftTimes = 0;
  int RicochetLeftTimes = 0;

  void Copy(const BulletArgs& other) { *this = other; }
  void Cleanup() {}
};

}  // namespace Characters
