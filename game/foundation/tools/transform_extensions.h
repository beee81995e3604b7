#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/entity.h"

namespace Tools {

/// Scene-tree helpers.
class TransformExtensions final {
 public:
  TransformExtensions() = delete;

  /// A new empty child at the parent's origin.
  static Engine::Entity& CreateChildObject(Engine::Entity& parent, std::string name);
  /// Every T in the root's tree, inactive ones included, whose entity carries the tag, in tree order.
  template <typename T>
  static std::vector<T*> GetComponentsInChildrenWithTag(const Engine::Entity& root, std::string_view tag) {
    std::vector<T*> found;
    for (T* component : root.GetComponentsInChildren<T>(true)) {
      if (component->GetEntity().CompareTag(tag)) found.push_back(component);
    }
    return found;
  }
};

}  // namespace Tools
