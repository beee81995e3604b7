#include "framework/core/reference_collector.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/live.h"

namespace Zorvek::Runtime::Core {

int ReferenceCollectorDataComparer::Compare(const ReferenceCollectorData* x, const ReferenceCollectorData* y) const {
  const std::string_view a = x ? std::string_view(x->Key()) : std::string_view();
  const std::string_view b = y ? std::string_view(y->Key()) : std::string_view();
  const int order = b.compare(a);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void ReferenceCollector::OnAfterDeserialize() {
  _dict.clear();
  for (const ReferenceCollectorData& entry : data) {
    _dict.try_emplace(entry.Key(), Bond{entry.SceneObject(), entry.Asset()});
  }
}

Engine::Entity* ReferenceCollector::GetSceneObject(std::string_view key) const {
  Engine::Entity* entity = FindEntity(key);
  if (!entity) LogMiss(key);
  return entity;
}

Engine::Entity* ReferenceCollector::FindEntity(std::string_view key) const {
  auto it = _dict.find(key);
  if (it == _dict.end()) return nullptr;
  // An entity whose Destroy was called is gone for queries though it lives to the end of the frame.
  return Engine::Live(it->second.sceneObject);
}

const std::string* ReferenceCollector::FindAsset(std::string_view key) const {
  auto it = _dict.find(key);
  return it == _dict.end() || it->second.asset.empty() ? nullptr : &it->second.asset;
}

void ReferenceCollector::LogMiss(std::string_view key) const {
  Engine::Log::Error("ReferenceCollector on {} cannot find component named {}", GetEntity().Name(), key);
}

}  // namespace Zorvek::Runtime::Core
