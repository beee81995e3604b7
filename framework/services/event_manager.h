#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "framework/core/type_names.h"
#include "framework/core/zorvek_manager.h"

namespace Zorvek::Runtime::Managers {

/// What the bus permits, as flags.
enum class EventManagerMode : std::int32_t {
  Default = 0,
  AllowNoHandler = 1,
  AllowMultiHandler = 2,
  AllowDuplicateHandler = 4,
};

constexpr EventManagerMode operator|(EventManagerMode a, EventManagerMode b) {
  return static_cast<EventManagerMode>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr bool HasFlag(EventManagerMode mode, EventManagerMode flag) {
  return (static_cast<std::int32_t>(mode) & static_cast<std::int32_t>(flag)) != 0;
}

/// How a raiser wants its event delivered.
enum class TriggerMode : std::int32_t {
  /// Queued; delivered by a later frame's step.
  Default = 0,
  /// Dispatched inside the raiser's call.
  RightNow = 1,
  /// Queued, and kept in the queue until somebody observes its type.
  MustConsumed = 2,
};

/// Who raised an event: a component or entity, or nobody.
using EventSender = Engine::Ref<Engine::Object>;

/// Receives every event of one args type. A class may observe several types.
template <typename T>
class IEventObserver {
 public:
  virtual ~IEventObserver() = default;
  virtual void OnEvent(const EventSender& sender, const T& e) = 0;
};

namespace Internal {

/// One listing of an observer for one args type, held weakly: a component's life token, or a weak
/// pointer to a shared observer.
struct ObserverListing {
  void* observer = nullptr;  // the IEventObserver<T>* of the list's type
  const Engine::Object* object = nullptr;
  /// Set when the object is a component: one whose Destroy was called counts as gone at once, as it does
  /// for queries.
  const Engine::Component* component = nullptr;
  std::shared_ptr<bool> life;
  std::weak_ptr<const void> shared;

  bool Alive() const { return life ? *life && !PendingDestroy() : !shared.expired(); }
  bool PendingDestroy() const;
  /// The same observer, not merely one at the same address after the first one died.
  bool Same(const ObserverListing& other) const {
    return observer == other.observer && life == other.life && !shared.owner_before(other.shared) &&
           !other.shared.owner_before(shared);
  }
  /// "TypeName on Root/Entity" for a component, else a short description, for log lines.
  std::string Name() const;
};

/// One raised event.
class EventBase {
 public:
  virtual ~EventBase() = default;
  virtual std::type_index GetEventArgsType() const = 0;
  virtual std::string EventArgsTypeName() const = 0;
  virtual void Invoke(void* observer) const = 0;

  EventSender Sender;
  bool MustConsumed = false;
};

template <typename T>
class Event final : public EventBase {
 public:
  Event(EventSender sender, T args) : EventArgs(std::move(args)) { Sender = std::move(sender); }
  std::type_index GetEventArgsType() const override { return typeid(T); }
  std::string EventArgsTypeName() const override { return Core::FullTypeName(typeid(T)); }
  void Invoke(void* observer) const override { static_cast<IEventObserver<T>*>(observer)->OnEvent(Sender, EventArgs); }

  T EventArgs;
};

}  // namespace Internal

/// The publish-and-subscribe bus: an args record's type is the event's identity, and every observer of
/// that type receives every event of it, the last subscribed first. Observers are held weakly and a dead
/// one is never called; one that throws is logged and the others are still called.
class EventManager final : public Core::ZorvekManager {
 public:
  EventManagerMode eventManagerMode = EventManagerMode::AllowNoHandler | EventManagerMode::AllowMultiHandler;

  /// Lists a component (or other engine object) as an observer of T while it lives. Throws on the mode's
  /// refusals; a refused subscription adds nothing.
  template <typename T>
  void Subscribe(IEventObserver<T>& observer) {
    Internal::ObserverListing listing;
    listing.observer = static_cast<void*>(&observer);
    listing.object = dynamic_cast<const Engine::Object*>(&observer);
    if (!listing.object) throw std::invalid_argument("Observer is invalid.");
    listing.life = listing.object->Life();
    listing.component = dynamic_cast<const Engine::Component*>(listing.object);
    SubscribeListing(typeid(T), Core::FullTypeName(typeid(T)), std::move(listing));
  }
  /// Lists a shared observer (a buff, a record) while somebody else keeps it alive.
  template <typename T>
  void Subscribe(const std::shared_ptr<IEventObserver<T>>& observer) {
    if (!observer) throw std::invalid_argument("Observer is invalid.");
    Internal::ObserverListing listing;
    listing.observer = static_cast<void*>(observer.get());
    listing.shared = std::static_pointer_cast<const void>(observer);
    SubscribeListing(typeid(T), Core::FullTypeName(typeid(T)), std::move(listing));
  }

  /// Removes one listing of the observer for T; nothing happens when it is not listed.
  template <typename T>
  void Unsubscribe(IEventObserver<T>& observer) {
    UnsubscribeListing(typeid(T), static_cast<void*>(&observer));
  }
  template <typename T>
  void Unsubscribe(const std::shared_ptr<IEventObserver<T>>& observer) {
    if (observer) UnsubscribeListing(typeid(T), static_cast<void*>(observer.get()));
  }

  /// Raises an event: dispatched now with RightNow, else queued for the frame loop (which may be done from
  /// another thread).
  template <typename T>
  void Trigger(EventSender sender, T e, TriggerMode mode = TriggerMode::RightNow) {
    auto event = std::make_unique<Internal::Event<T>>(std::move(sender), std::move(e));
    event->MustConsumed = mode == TriggerMode::MustConsumed;
    if (mode == TriggerMode::RightNow) {
      HandleEvent(std::move(event));
    } else {
      Enqueue(std::move(event));
    }
  }

  /// Events waiting in the queue.
  std::size_t QueuedCount() const;
  /// Live listings of T.
  template <typename T>
  int ObserverCount() {
    const auto* list = GetEventObservers(typeid(T), true);
    return list ? static_cast<int>(list->listings.size()) : 0;
  }

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  /// One args type's listings, in subscription order, and a count of its changes, so that a dispatch
  /// re-checks its snapshot against the live list only when the list changed under it.
  struct ObserverList {
    std::vector<Internal::ObserverListing> listings;
    std::uint64_t version = 0;
  };

  /// The live list of t with dead listings dropped; an empty one leaves the map unless it is kept.
  ObserverList* GetEventObservers(std::type_index t, bool keepEmptyList = false);
  void SubscribeListing(std::type_index type, const std::string& fullName, Internal::ObserverListing listing);
  void UnsubscribeListing(std::type_index type, const void* observer);
  void HandleEvent(std::unique_ptr<Internal::EventBase> event);
  void Enqueue(std::unique_ptr<Internal::EventBase> event);

  std::unordered_map<std::type_index, ObserverList> _observersMap;
  /// Versions are unique across lists, so that a list made again during a dispatch never looks unchanged.
  std::uint64_t _listChanges = 0;
  std::deque<std::unique_ptr<Internal::EventBase>> _events;
  mutable std::mutex _eventsLock;
};

}  // namespace Zorvek::Runtime::Managers
