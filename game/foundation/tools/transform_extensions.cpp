/*
 * Creates a named child entity, zeroes its local position and returns it by reference.
 */
#include "game/foundation/tools/transform_extensions.h"

namespace Tools {

Engine::Entity& TransformExtensions::CreateChildObject(Engine::Entity& parent, std::string name) {
  Engine::Entity& child = parent.CreateChild(std::move(name));
  child.SetLocalPosition({0, 0, 0});
  return child;
}

}  // namespace Tools
