#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/entity.h"

namespace Characters {

class CharacterAttributes;

/// What bullets and blows hit: a character's attackable ability, or a chest that breaks.
class IAttackable {
 public:
  virtual ~IAttackable() = default;
  virtual Engine::Ref<Engine::Entity> Obj() const = 0;
  virtual glm::vec3 Position() const = 0;
  /// One hit by the attacker whose attributes are `source`, at `pos`, knocked along `direction`, its damage
  /// multiplied by `ratio`.
  virtual void TakeDamage(glm::vec3 direction, glm::vec3 pos, const std::shared_ptr<CharacterAttributes>& source,
                          float ratio) = 0;
};

/// What a vine can trap.
class IImprisonable {
 public:
  virtual ~IImprisonable() = default;
  virtual Engine::Ref<Engine::Entity> Obj() const = 0;
  virtual void Imprisoned(glm::vec3 direction, glm::vec3 position, float duration) = 0;
};

}  // namespace Characters
