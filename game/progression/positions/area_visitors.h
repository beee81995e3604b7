#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace Components {

/// The bodies inside a trigger area, counted by their colliders: a body of several colliders (the hero's
/// feet and its hitbox) enters once, when its first collider comes in, and again only after all have left.
class AreaVisitors final {
 public:
  /// True when this collider brings its body in.
  bool Enter(Engine::Collider& collider);
  void Exit(Engine::Collider& collider);

 private:
  /// The entity that stands for the collider's body: the body's, else the collider's own.
  static const Engine::Entity* BodyOf(const Engine::Collider& collider);
  void ForgetGone();

  std::vector<Engine::Ref<Engine::Collider>> _inside;
};

}  // namespace Components
