/*
 * Lets a surface join and leave the world's Navigation system as it is switched on and off; a
 * world without that system is left alone.
 */
#include "engine/navigation/navigation_surface.h"

#include "engine/navigation/navigation.h"
#include "engine/scene/entity.h"
#include "engine/scene/world.h"

namespace Engine {

void NavigationSurface::Describe(Fields<NavigationSurface>& fields) {
  fields.Add("size", &NavigationSurface::size)
      .Add("offset", &NavigationSurface::offset)
      .Add("agents", &NavigationSurface::agents);
}

// With the default size and offset, an entity at (3, 4) spans (-2, -1) to (8, 9).
glm::vec2 NavigationSurface::Min() const { return glm::vec2(GetEntity().Position()) + offset - size * 0.5f; }
glm::vec2 NavigationSurface::Max() const { return glm::vec2(GetEntity().Position()) + offset + size * 0.5f; }

const NavigationAgent* NavigationSurface::Agent(int id) const {
  // The first of two equal ids wins; the pointer lasts until agents changes.
  for (const NavigationAgent& agent : agents) {
    if (agent.id == id) return &agent;
  }
  return nullptr;
}

void NavigationSurface::OnEnable() {
  if (auto* navigation = GetWorld().GetSystem<Navigation>()) navigation->Add(*this);
}

void NavigationSurface::OnDisable() {
  if (auto* navigation = GetWorld().GetSystem<Navigation>()) navigation->Remove(*this);
}

}  // namespace Engine
