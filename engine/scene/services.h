#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/live.h"
#include "engine/scene/system.h"

namespace Engine {

/// A small number for each type asked for, so that a lookup is an index rather than a hash of the type's name.
std::size_t NextServiceSlot();
template <typename T>
inline const std::size_t kServiceSlot = NextServiceSlot();

/// The one place a world's code finds a service by its type: the world's frame systems (GetSystem) and the
/// components that serve everyone, the framework's managers (ZorvekManagerFactory, GameEntry's getters).
/// Systems enter as the world adds them; a component enters when it asks to and counts until it is
/// destroyed. A lookup answers the first live service, in the order they entered, that is a T; the answer is
/// kept per type until a service enters or it dies, so that a lookup in a frame loop costs an index and a
/// liveness check.
class Services final : public Object {
 public:
  void AddSystem(System& system);
  void AddComponent(Component& component);
  /// Forgets the systems: the world is destroying them.
  void ClearSystems();

  template <typename T>
  T* Find() const {
    const std::size_t slot = kServiceSlot<T>;
    if (slot < _found.size()) {
      const Found& found = _found[slot];
      if (found.version == _version && (!found.isComponent || IsLive(found.component))) {
        return static_cast<T*>(found.service);
      }
    }
    return static_cast<T*>(Look(slot, &Match<T>));
  }

  /// Every component that entered, in order, destroyed ones included.
  const std::vector<Ref<Component>>& Components() const { return _components; }

 private:
  struct Found {
    std::size_t version = 0;
    void* service = nullptr;   // a T*, or null for none
    bool isComponent = false;  // then it counts while `component` lives
    Ref<Component> component;
  };
  // The T inside a system or a component, or null; both are given to a type that could be either.
  template <typename T>
  static void* Match(System* system, Component* component) {
    if constexpr (std::is_base_of_v<System, T>) {
      return system ? dynamic_cast<T*>(system) : nullptr;
    } else if constexpr (std::is_base_of_v<Component, T>) {
      return component ? dynamic_cast<T*>(component) : nullptr;
    } else {
      if (system) return dynamic_cast<T*>(system);
      return component ? dynamic_cast<T*>(component) : nullptr;
    }
  }
  void* Look(std::size_t slot, void* (*match)(System*, Component*)) const;

  std::vector<System*> _systems;
  std::vector<Ref<Component>> _components;
  // Systems and components in the order they entered: which list, and the index in it.
  std::vector<std::pair<bool, std::size_t>> _order;
  std::size_t _version = 1;
  mutable std::vector<Found> _found;
};

/// `service`, or a throw "{who} depends on {what}" when there is none: for what a caller cannot work without.
template <typename T>
T& DependOn(T* service, std::string_view who, std::string_view what) {
  if (!service) throw std::runtime_error(std::string(who) + " depends on " + std::string(what));
  return *service;
}

}  // namespace Engine
