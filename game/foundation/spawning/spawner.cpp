/*
 * Fills the pool on wake and trims it by at most one object on each update. Both the wake loop and
 * the Spawn templates get new objects from Create, which leaves adding them to the pool to its
 * caller.
 */
#include "game/foundation/spawning/spawner.h"

#include "engine/content/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "game/views/other_objects.h"

namespace Components {

void Spawner::OnWake() {
  if (!node) node = Engine::Ref<Engine::Entity>(OtherObjects::Node());
  for (int i = 0; i < initSize; ++i) {
    // A failed Create adds no entry, so the pool can start with fewer than initSize objects.
    if (SpawnableObject* made = Create()) _objects.emplace_back(made);
  }
}

SpawnableObject* Spawner::Create() {
  auto* catalogue = GetWorld().GetSystem<Engine::AssetCatalogue>();
  if (!catalogue) throw std::logic_error("Spawner needs the asset catalogue");
  Engine::Entity& clone = catalogue->InstantiateNow(objectTemplate.Address(), Engine::Live(node));
  auto* object = clone.GetComponent<SpawnableObject>();
  if (!object) {
    Engine::Log::Write(Engine::LogType::Warning,
                       "[Spawner]The object template carries no SpawnableObject component: " + clone.Name());
    return nullptr;
  }
  // OnCreate hides the clone before any caller sees it.
  object->OnCreate();
  return object;
}

void Spawner::OnUpdate() { ReleaseIdle(); }

void Spawner::ReleaseIdle() {
  // With initSize 5 and 7 entries, two idle objects go over two updates; at 5 the trimming stops.
  if (aliveTime <= 0 || static_cast<int>(_objects.size()) <= initSize) return;
  const double now = GetWorld().GetClock().UnixTime();
  for (auto it = _objects.begin(); it != _objects.end(); ++it) {
    // A pooled object destroyed by someone else counts as free and idle for ever.
    SpawnableObject* object = Engine::Live(*it);
    if (object && (object->Used() || now - object->LastUpdatedAt() < aliveTime)) continue;
    Engine::Ref<SpawnableObject> released = *it;
    _objects.erase(it);
    if (object) object->OnRelease();
    // The erase made the iterator invalid, so the loop must end here.
    return;
  }
}

}  // namespace Components
