#pragma once

#include "engine/scene/entity.h"

namespace Zorvek::Runtime::Core {

/// Entity shorthands.
class SceneObjectExtensions final {
 public:
  SceneObjectExtensions() = delete;

  /// The entity's first live T, or a new one added to it.
  template <typename T>
  static T& GetOrAddComponent(Engine::Entity& entity) {
    if (T* found = entity.GetComponent<T>()) return *found;
    return entity.AddComponent<T>();
  }

  /// Sets the layer of the entity and of every descendant, inactive ones included.
  static void SetLayerRecursively(Engine::Entity& entity, int layer) { entity.SetLayerRecursively(layer); }
};

}  // namespace Zorvek::Runtime::Core
