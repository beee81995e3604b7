#include "framework/core/zorvek_manager_factory.h"

#include <algorithm>
#include <typeindex>
#include <typeinfo>

#include "engine/scene/world.h"
#include "framework/core/type_names.h"
#include "framework/core/z_log.h"

namespace Zorvek::Runtime::Core {
namespace {

std::vector<Engine::Ref<Engine::Services>>& Registries() {
  static std::vector<Engine::Ref<Engine::Services>> registries;
  return registries;
}

// The record of every registration, in order, for the walks that need dead managers too.
ZLinkedList<Engine::Ref<ZorvekManager>>& Registered() {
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
  for (const Engine::Ref<ZorvekManager>& manager : ZorvekManagerFactory::Managers()) {
    if (ZorvekManagerFactory::IsAlive(manager) && IsOfType(*manager, type, info)) return manager;
  }
  return {};
}

}  // namespace

const std::vector<Engine::Ref<Engine::Services>>& ZorvekManagerFactory::Worlds() {
  std::erase_if(Registries(), [](const Engine::Ref<Engine::Services>& services) { return !services; });
  return Registries();
}

const ZLinkedList<Engine::Ref<ZorvekManager>>& ZorvekManagerFactory::Managers() { return Registered(); }

void ZorvekManagerFactory::Register(ZorvekManager& zorvekManager) {
  const std::type_info& type = typeid(zorvekManager);
  if (FindLive(type, zorvekManager.Type())) {
    ZLog::InternalWarning("The type {0} already registered.", SimpleTypeName(type));
    return;
  }
  Engine::Services& services = zorvekManager.GetWorld().GetServices();
  // A world made where a destroyed one stood has its services at the same address: only a live entry is
  // that world's, so the dead ones go first.
  Worlds();
  auto& registries = Registries();
  if (std::none_of(registries.begin(), registries.end(), [&](const auto& known) { return known.Raw() == &services; })) {
    registries.emplace_back(services);
  }
  services.AddComponent(zorvekManager);
  Registered().AddLast(Engine::Ref<ZorvekManager>(zorvekManager));
}

Engine::Ref<ZorvekManager> ZorvekManagerFactory::GetManager(const Engine::TypeInfo& type) {
  return FindLive(type.id, &type);
}

}  // namespace Zorvek::Runtime::Core
