/*
 * Sets up and resets the state of a pool entry, and supplies the clock and the message text.
 * Initialize ends in Adopt, which stamps the entry with Now; pools later measure expiry from that
 * stamp on the same clock.
 */
#include "framework/services/object_base.h"

#include <chrono>

#include "engine/scene/component.h"
#include "engine/scene/entity.h"
#include "engine/scene/world.h"
#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/object_pool_manager.h"

namespace Zorvek::Runtime::Managers {

double ObjectBase::Now() {
  // The pools' owner is the object pool manager: its world's wall clock, which a test runs by hand.
  if (auto pools = Core::ZorvekManagerFactory::GetManager<ObjectPoolManager>()) {
    return pools->GetWorld().GetClock().UnixTime();
  }
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string ObjectBase::ObjectText(const Engine::Object* object) {
  if (const auto* entity = dynamic_cast<const Engine::Entity*>(object)) return entity->Name();
  if (const auto* component = dynamic_cast<const Engine::Component*>(object)) return component->LogName();
  // A null pointer fails both casts and ends here as "Null"; typeid on it would throw.
  return object ? Core::FullTypeName(typeid(*object)) : std::string("Null");
}

void ObjectBase::Adopt(std::shared_ptr<void> target, const std::type_info* type, bool locked, int priority) {
  _target = std::move(target);
  _targetType = type;
  _locked = locked;
  _priority = priority;
  // Without this stamp a new entry would keep kMinimumTime and count as expired at once under a
  // finite expire time.
  _lastUseTime = Now();
}

void ObjectBase::Clear() {
  _name.clear();
  // Drops this entry's share of the target; one given as a raw pointer is not owned, so nothing is
  // freed.
  _target = nullptr;
  _targetType = nullptr;
  _locked = false;
  _priority = 0;
  _lastUseTime = kMinimumTime;
}

}  // namespace Zorvek::Runtime::Managers
