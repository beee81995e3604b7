/*
 * Keeps the in-use flag, the time stamp and the visibility of a pooled object in step as its
 * spawner calls the hooks.
 */
#include "game/foundation/spawning/spawnable_object.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace Components {

double SpawnableObject::Now() const { return GetWorld().GetClock().UnixTime(); }

void SpawnableObject::OnCreate() { SetActive(false); }

void SpawnableObject::OnSpawn() {
  _used = true;
  _lastUpdatedAt = Now();
  SetActive(true);
}

// The stamp set here starts the idle time that the pool measures before it releases the object.
void SpawnableObject::OnDespawn() {
  _used = false;
  _lastUpdatedAt = Now();
  SetActive(false);
}

void SpawnableObject::OnRelease() {
  if (IsDestroyed()) return;
  if (_used) Engine::Log::Write(Engine::LogType::Warning, "[SpawnableObject]Release a used object.");
  GetEntity().Destroy();
}

}  // namespace Components
