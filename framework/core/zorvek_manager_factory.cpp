#include "framework/core/zorvek_manager_factory.h"

#include <typeindex>
#include <typeinfo>

#include "framework/core/type_names.h"
#include "framework/core/z_log.h"

namespace Zorvek::Runtime::Core {
namespace {

ZLinkedList<Engine::Ref<ZorvekManager>>& Registry() {
  static ZLinkedList<Engine::Ref<ZorvekManager>> managers;
  return managers;
}

// Whether `candidate`'s run-time type is `type` or derives from it. A type missing from the catalogue
// matches only itself.
bool IsOfType(const ZorvekManager& candidate, std::type_index type, const Engine::TypeInfo* info) {
  if (std::type_index(typeid(candidate)) == type) return true;
  const Engine::TypeInfo* own = candidate.Type();
  return own && info && own->IsA(*info);
}

Engine::Ref<ZorvekManager> FindLive(std::type_index type, const Engine::TypeInfo* info) {
  for (const Engine::Ref<ZorvekManager>& manager : Registry()) {
    if (ZorvekManagerFactory::IsAlive(manager) && IsOfType(*manager, type, info)) return manager;
  }
  return {};
}

}  // namespace

const ZLinkedList<Engine::Ref<ZorvekManager>>& ZorvekManagerFactory::Managers() { return Registry(); }

void ZorvekManagerFactory::Register(ZorvekManager& zorvekManager) {
  const std::type_info& type = typeid(zorvekManager);
  if (FindLive(type, zorvekManager.Type())) {
    ZLog::InternalWarning("The type {0} already registered.", SimpleTypeName(type));
    return;
  }
  Registry().AddLast(Engine::Ref<ZorvekManager>(zorvekManager));
}

Engine::Ref<ZorvekManager> ZorvekManagerFactory::GetManager(const Engine::TypeInfo& type) {
  return FindLive(type.id, &type);
}

}  // namespace Zorvek::Runtime::Core
