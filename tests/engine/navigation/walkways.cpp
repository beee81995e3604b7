/*
 * Builds small levels in code and checks paths against their colliders. SetUp and Again both end
 * in AddNavigation, so a remade world has navigation too. Clear asks the physics and OnMesh the
 * mesh, two separate views of one level.
 */
#include "tests/engine/navigation/walkways.h"

#include <glm/geometric.hpp>

#include "engine/physics/collider.h"

namespace Testing {

void Walkways::SetUp() {
  Arena::SetUp();
  AddNavigation();
}

void Walkways::Again(std::uint64_t seed) {
  Remake(kFrame, seed);
  AddNavigation();
}

void Walkways::AddNavigation() {
  WorldSystems systems;
  // Each world gets the same cache folder, so a mesh baked before Again can be read after it.
  systems.navigation = Engine::NavigationOptions{_cache.Path()};
  Assemble(std::move(systems));
}

Engine::NavigationSurface& Walkways::Surface(glm::vec2 size, glm::vec2 at,
                                             std::vector<Engine::NavigationAgent> agents) {
  Engine::NavigationSurface* surface = nullptr;
  World().Build([&] {
    Engine::Entity& entity = World().CreateEntity("Walkable");
    entity.SetPosition({at, 0});
    surface = &entity.AddComponent<Engine::NavigationSurface>();
    surface->size = size;
    surface->agents = std::move(agents);
  });
  return *surface;
}

Engine::Entity& Walkways::Room(const std::string& name, glm::vec2 at, float side) {
  Engine::Entity* room = nullptr;
  World().Build([&] {
    room = &World().CreateEntity(name);
    room->SetLayer(kWalls);
    room->SetPosition({at, 0});
    auto& walls = room->AddComponent<Engine::ChainCollider>();
    const float h = side / 2;
    // Half the side each way from the entity's position; the loop closes the last edge.
    walls.points = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
    walls.loop = true;
  });
  return *room;
}

bool Walkways::Clear(const std::vector<glm::vec2>& corners) {
  Engine::RaycastHit hits[4];
  const Engine::LayerMask blocking = Engine::NavigationInput::BlockingLayers();
  for (std::size_t i = 0; i + 1 < corners.size(); ++i) {
    const glm::vec2 leg = corners[i + 1] - corners[i];
    const float length = glm::length(leg);
    // Equal corners would make the direction below a division by zero.
    if (length < 1e-4f) continue;
    if (Physics().Raycast(corners[i], leg / length, length, blocking, hits) > 0) return false;
  }
  return true;
}

bool Walkways::OnMesh(glm::vec2 point, int agent) {
  // Samples a little wider than the tolerance, then compares; no result counts as off the mesh.
  const auto nearest = Navigation().SamplePosition(point, 0.05f, agent);
  return nearest && glm::length(*nearest - point) < 1e-3f;
}

}  // namespace Testing
