/*
 * Holds a scene's root entities and finds them by path, passing over those already marked
 * destroyed while they wait in the list.
 */
#include "engine/scene/scene.h"

#include "engine/scene/entity.h"
#include "engine/scene/world.h"

namespace Engine {

Scene::Scene(World& world, std::string name, bool persistent)
    : _world(&world), _name(std::move(name)), _persistent(persistent) {}

Scene::~Scene() = default;

Entity& Scene::CreateEntity(std::string name) {
  _roots.push_back(std::make_unique<Entity>(*_world, *this, std::move(name)));
  return *_roots.back();
}

std::vector<Entity*> Scene::Roots() const {
  std::vector<Entity*> roots;
  roots.reserve(_roots.size());
  for (auto& root : _roots) {
    if (!root->IsDestroyed()) roots.push_back(root.get());
  }
  return roots;
}

Entity* Scene::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const auto first = path.substr(0, slash);
  for (auto& root : _roots) {
    if (root->IsDestroyed() || root->Name() != first) continue;
    if (slash == std::string_view::npos) return root.get();
    // Root names can repeat, so a root without the rest of the path does not end the search: for
    // "A/B", a second root A is tried if the first has no child B.
    if (auto* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

}  // namespace Engine
