/*
 * Asks the manager factory for the event bus on each call and keeps no pointer here; a missing bus
 * is null from FindBus and an exception from Bus.
 */
#include "game/foundation/events/event_extensions.h"

#include <stdexcept>

#include "framework/core/zorvek_manager_factory.h"

namespace Managers::Event {

Zorvek::Runtime::Managers::EventManager* EventExtensions::FindBus() {
  return Zorvek::Runtime::Core::ZorvekManagerFactory::GetManager<Zorvek::Runtime::Managers::EventManager>().TryGet();
}

Zorvek::Runtime::Managers::EventManager& EventExtensions::Bus() {
  auto* bus = FindBus();
  if (!bus) throw std::logic_error("EventManager is not registered.");
  return *bus;
}

}  // namespace Managers::Event
