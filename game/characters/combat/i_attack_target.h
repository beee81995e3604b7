#pragma once

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/entity.h"

namespace Characters {

/// What aiming and ricochets look for: a character, or a chest that breaks.
class IAttackTarget {
 public:
  virtual ~IAttackTarget() = default;
  /// The target's scene object; empty once it is destroyed.
  virtual Engine::Ref<Engine::Entity> Obj() const = 0;
  /// Gone, not in a condition to be hit, or switched off: aiming passes it by.
  virtual bool IsInvalid() const = 0;
  virtual glm::vec3 Position() const = 0;
};

}  // namespace Characters
