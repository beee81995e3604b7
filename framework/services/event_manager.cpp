/*
 * Delivers events to the observers listed under their argument type, either at once from Trigger
 * or from a queue that OnUpdate drains by one event per call. Both ways end in HandleEvent, which
 * walks a copy of the list so that observers can change subscriptions meanwhile. Dead listings are
 * dropped whenever a list is looked up through GetEventObservers. The mutex covers the queue
 * alone; the observer map has no lock, so subscribing and dispatching belong on one thread.
 */
#include "framework/services/event_manager.h"

#include <algorithm>
#include <exception>

#include "engine/scene/component.h"
#include "engine/scene/entity.h"
#include "framework/core/z_log.h"

namespace Zorvek::Runtime::Managers {

std::string Internal::ObserverListing::Name() const {
  if (auto* component = dynamic_cast<const Engine::Component*>(object)) return component->LogName();
  if (auto* entity = dynamic_cast<const Engine::Entity*>(object)) return entity->Path();
  return "a shared observer";
}

// Reads through a bare component pointer, so Alive() checks the life token first. Shared observers
// have no component and give false.
bool Internal::ObserverListing::PendingDestroy() const { return component && component->IsDestroyed(); }

std::size_t EventManager::QueuedCount() const {
  std::lock_guard lock(_eventsLock);
  return _events.size();
}

EventManager::ObserverList* EventManager::GetEventObservers(std::type_index t, bool keepEmptyList) {
  auto found = _observersMap.find(t);
  if (found == _observersMap.end()) return nullptr;
  ObserverList& list = found->second;
  // The version moves only when something was really dropped, so a plain lookup does not force a
  // running dispatch to search its list again.
  if (std::erase_if(list.listings, [](const Internal::ObserverListing& listing) { return !listing.Alive(); }) > 0) {
    list.version = ++_listChanges;
  }
  if (!list.listings.empty() || keepEmptyList) return &list;
  _observersMap.erase(found);
  return nullptr;
}

void EventManager::SubscribeListing(std::type_index type, const std::string& fullName,
                                    Internal::ObserverListing listing) {
  // Dropping dead listings first means a destroyed observer does not block a new one when only a
  // single handler is allowed. The empty list is kept so it can be filled again in place.
  ObserverList* list = GetEventObservers(type, true);
  if (!list) {
    ObserverList& made = _observersMap[type];
    made.listings.push_back(std::move(listing));
    made.version = ++_listChanges;
    return;
  }
  if (!list->listings.empty()) {
    // Checked before duplicates: without AllowMultiHandler, even the same observer subscribing
    // twice gets this error. With the default mode, 1 | 2 = 3, several observers pass, but a
    // repeated one is refused below because 3 & 4 is 0.
    if (!HasFlag(eventManagerMode, EventManagerMode::AllowMultiHandler)) {
      throw std::runtime_error("Event '" + fullName + "' not allow multi handler.");
    }
    const bool listed = std::any_of(list->listings.begin(), list->listings.end(),
                                    [&](const Internal::ObserverListing& other) { return other.Same(listing); });
    if (listed && !HasFlag(eventManagerMode, EventManagerMode::AllowDuplicateHandler)) {
      throw std::runtime_error("Event '" + fullName + "' not allow duplicate handler.");
    }
  }
  list->listings.push_back(std::move(listing));
  list->version = ++_listChanges;
}

void EventManager::UnsubscribeListing(std::type_index type, const void* observer) {
  ObserverList* list = GetEventObservers(type);
  if (!list) return;
  // Dead listings are gone already, so the address names the living observer.
  auto found = std::find_if(list->listings.begin(), list->listings.end(),
                            [&](const Internal::ObserverListing& listing) { return listing.observer == observer; });
  if (found == list->listings.end()) return;
  // Takes out the earliest matching listing; an observer listed twice stays listed once.
  list->listings.erase(found);
  list->version = ++_listChanges;
}

void EventManager::Enqueue(std::unique_ptr<Internal::EventBase> event) {
  std::lock_guard lock(_eventsLock);
  _events.push_back(std::move(event));
}

void EventManager::HandleEvent(std::unique_ptr<Internal::EventBase> event) {
  const std::type_index type = event->GetEventArgsType();
  ObserverList* list = GetEventObservers(type);
  if (!list) {
    if (event->MustConsumed) {
      // Goes to the back of the queue, so events already waiting get their turn before this one is
      // tried again. This case is tested first, so such an event does not raise the error below.
      Enqueue(std::move(event));
    } else if (!HasFlag(eventManagerMode, EventManagerMode::AllowNoHandler)) {
      throw std::runtime_error("Event " + event->EventArgsTypeName() + " not allow no handler.");
    }
    return;
  }
  // A snapshot, last subscribed first; each listing is checked against the live list before its call, so
  // observers may subscribe and unsubscribe (themselves or others) while the event is being delivered.
  const std::vector<Internal::ObserverListing> snapshot(list->listings.rbegin(), list->listings.rend());
  // Copied by value because an observer's call may remove the list from the map, after which the
  // list pointer must not be used.
  const std::uint64_t version = list->version;
  for (const Internal::ObserverListing& listing : snapshot) {
    // Looked up afresh before each call for the same reason. Observers subscribed during delivery
    // are not in the snapshot and first receive the next event.
    auto found = _observersMap.find(type);
    if (found == _observersMap.end() || found->second.listings.empty()) return;
    const ObserverList& live = found->second;
    if (!listing.Alive()) continue;
    // Unchanged since the snapshot: every listing of it is still there.
    if (live.version != version &&
        std::none_of(live.listings.begin(), live.listings.end(),
                     [&](const Internal::ObserverListing& other) { return other.Same(listing); })) {
      continue;
    }
    // A shared observer is kept alive for its own call.
    std::shared_ptr<const void> keep = listing.shared.lock();
    try {
      event->Invoke(listing.observer);
    } catch (const std::exception& error) {
      Core::ZLog::InternalException("{0} failed on {1}: {2}", listing.Name(), event->EventArgsTypeName(), error.what());
    } catch (...) {
      Core::ZLog::InternalException("{0} failed on {1}: unknown exception", listing.Name(), event->EventArgsTypeName());
    }
  }
}

void EventManager::OnUpdate() {
  std::unique_ptr<Internal::EventBase> event;
  {
    // The lock ends with this block, before delivery: an observer that queues an event takes the
    // same non-recursive mutex and would otherwise deadlock.
    std::lock_guard lock(_eventsLock);
    if (_events.empty()) return;
    event = std::move(_events.front());
    _events.pop_front();
  }
  HandleEvent(std::move(event));
}

void EventManager::OnDestroy() {
  {
    std::lock_guard lock(_eventsLock);
    _events.clear();
  }
  _observersMap.clear();
}

}  // namespace Zorvek::Runtime::Managers
