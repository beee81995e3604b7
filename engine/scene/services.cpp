/*
 * Records services in order of entry and searches that order on a cache miss; each change raises
 * _version, which outdates the answers Find has kept.
 */
#include "engine/scene/services.h"

#include <atomic>

namespace Engine {

std::size_t NextServiceSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Services::AddSystem(System& system) {
  _order.emplace_back(true, _systems.size());
  _systems.push_back(&system);
  ++_version;
}

void Services::AddComponent(Component& component) {
  _order.emplace_back(false, _components.size());
  _components.emplace_back(component);
  ++_version;
}

void Services::ClearSystems() {
  // Component entries keep their indices, because _components is untouched.
  std::erase_if(_order, [](const std::pair<bool, std::size_t>& entry) { return entry.first; });
  _systems.clear();
  ++_version;
}

void* Services::Look(std::size_t slot, void* (*match)(System*, Component*)) const {
  if (slot >= _found.size()) _found.resize(slot + 1);
  Found& found = _found[slot];
  // Stamped before the search, so a miss is kept as well until the version changes. _version
  // starts at 1, so a fresh slot's 0 never passes for an answer.
  found = {_version, nullptr, false, {}};
  for (const auto& [isSystem, index] : _order) {
    if (isSystem) {
      if (void* service = match(_systems[index], nullptr)) {
        found.service = service;
        return service;
      }
    } else if (Component* component = Live(_components[index])) {
      if (void* service = match(nullptr, component)) {
        found.service = service;
        found.isComponent = true;
        found.component = _components[index];
        return service;
      }
    }
  }
  return nullptr;
}

}  // namespace Engine
