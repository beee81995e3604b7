#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/content/fields.h"
#include "engine/navigation/navigation_agent.h"
#include "engine/scene/component.h"

namespace Engine {

/// Asks for the level around it to be walkable by navigation: a rectangle of `size` centred on `offset`
/// from its entity (unturned, unscaled), less the static colliders of its scene on the layers that block
/// walking, baked once for each of its agents. The world's Navigation answers queries on the surface last
/// switched on.
class NavigationSurface final : public Component {
 public:
  static void Describe(Fields<NavigationSurface>& fields);

  glm::vec2 size{10.0f, 10.0f};
  glm::vec2 offset{0.0f};
  std::vector<NavigationAgent> agents{NavigationAgent{}};

  /// The baked rectangle's corners in the world.
  glm::vec2 Min() const;
  glm::vec2 Max() const;
  /// The agent of this id, or nullptr.
  const NavigationAgent* Agent(int id) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
