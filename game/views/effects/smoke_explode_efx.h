#pragma once

#include <glm/vec3.hpp>

#include "framework/core/zorvek_behaviour.h"

namespace Engine {
class World;
}

namespace Components {

/// A puff of ink smoke that ends itself: where an enemy falls, a ninja blinks or a chest bursts.
class SmokeExplodeEfx final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  static constexpr const char* kAddress = "Assets/Arts/Components/Effects/Prefabs/Burst/SmokeExplodeEfx.prefab";

  /// Makes one at `position` under the scene's run-time node, fire and forget.
  static void Show(Engine::World& world, glm::vec3 position);
};

}  // namespace Components
