#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/content/type_catalogue.h"
#include "engine/core/ref.h"
#include "engine/scene/live.h"
#include "framework/core/type_names.h"
#include "framework/core/z_linked_list.h"
#include "framework/core/zorvek_manager.h"

namespace Zorvek::Runtime::Core {

/// The registry through which managers find one another by type. Managers enter in wake order and are
/// never removed; a lookup hands out only a manager that is alive.
class ZorvekManagerFactory final {
 public:
  ZorvekManagerFactory() = delete;

  /// Called by a waking manager with itself. Refused, with a warning, while a live manager of its type or
  /// of a type derived from it is registered.
  static void Register(ZorvekManager& zorvekManager);

  /// The first registered live manager whose type is `type` or derives from it; empty when there is none.
  static Engine::Ref<ZorvekManager> GetManager(const Engine::TypeInfo& type);
  template <typename T>
  static Engine::Ref<T> GetManager() {
    for (const Engine::Ref<ZorvekManager>& manager : Managers()) {
      if (!IsAlive(manager)) continue;
      if (auto* match = dynamic_cast<T*>(manager.Raw())) return Engine::Ref<T>(match);
    }
    return {};
  }

  /// The manager that `who` cannot work without: the first live T; throws "{who} depends on {T}" when there
  /// is none.
  template <typename T>
  static Engine::Ref<T> Require(std::string_view who) {
    Engine::Ref<T> manager = GetManager<T>();
    if (!manager) throw std::runtime_error(std::string(who) + " depends on " + SimpleTypeName(typeid(T)));
    return manager;
  }

  /// Every manager that ever registered, in registration order, dead ones included.
  static const ZLinkedList<Engine::Ref<ZorvekManager>>& Managers();

  /// Set and not destroyed: a manager whose Destroy was called is never handed out.
  static bool IsAlive(const Engine::Ref<ZorvekManager>& manager) { return Engine::IsLive(manager); }
};

}  // namespace Zorvek::Runtime::Core
