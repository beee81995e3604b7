#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/content/type_catalogue.h"
#include "engine/core/ref.h"
#include "engine/scene/live.h"
#include "engine/scene/services.h"
#include "framework/core/type_names.h"
#include "framework/core/z_linked_list.h"
#include "framework/core/zorvek_manager.h"

namespace Zorvek::Runtime::Core {

/// How managers find one another by type: a named view over the services of the worlds they live in (the
/// one lookup that also finds a world's systems). Managers enter in wake order and are never removed; a
/// lookup hands out only a manager that is alive and not destroyed.
class ZorvekManagerFactory final {
 public:
  ZorvekManagerFactory() = delete;

  /// Called by a waking manager with itself: it enters its world's services. Refused, with a warning, while
  /// a live manager of its type or of a type derived from it is registered.
  static void Register(ZorvekManager& zorvekManager);

  /// The first registered live manager whose type is `type` or derives from it; empty when there is none.
  static Engine::Ref<ZorvekManager> GetManager(const Engine::TypeInfo& type);
  template <typename T>
  static Engine::Ref<T> GetManager() {
    for (const Engine::Ref<Engine::Services>& services : Worlds()) {
      if (!services) continue;
      if (T* found = services->Find<T>()) return Engine::Ref<T>(found);
    }
    return {};
  }

  /// The manager that `who` cannot work without: the first live T; throws "{who} depends on {T}" when there
  /// is none.
  template <typename T>
  static Engine::Ref<T> Require(std::string_view who) {
    return Engine::Ref<T>(&Engine::DependOn(GetManager<T>().TryGet(), who, SimpleTypeName(typeid(T))));
  }

  /// Every manager that ever registered, in registration order, dead ones included.
  static const ZLinkedList<Engine::Ref<ZorvekManager>>& Managers();

  /// Set and not destroyed: a manager whose Destroy was called is never handed out.
  static bool IsAlive(const Engine::Ref<ZorvekManager>& manager) { return Engine::IsLive(manager); }

 private:
  /// The services of each world that managers entered, in the order they first did; dead worlds drop out.
  static const std::vector<Engine::Ref<Engine::Services>>& Worlds();
};

}  // namespace Zorvek::Runtime::Core
