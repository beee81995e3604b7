#pragma once

#include "engine/scene/entity.h"
#include "framework/core/singleton_behaviour.h"

namespace Components {

/// The scene's node for objects made at run time (pooled damage numbers, effects), found or made on
/// demand, so that they do not clutter the scene's roots.
class OtherObjects final : public Zorvek::Runtime::Core::SingletonBehaviour<OtherObjects> {
 public:
  /// The node's entity; nullptr once it has been destroyed, or while a scene or the world is torn down.
  static Engine::Entity* Node();
};

}  // namespace Components
