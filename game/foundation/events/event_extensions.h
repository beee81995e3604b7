#pragma once

#include <memory>

#include "framework/services/event_manager.h"

namespace Managers::Event {

/// Lets an observer of the event bus subscribe or unsubscribe itself without naming the bus: each call
/// forwards to the registered EventManager as it is at that moment. A class observing several args types
/// calls once per type: `EventExtensions::Subscribe<CoinsChangedEventArgs>(*this)`.
class EventExtensions final {
 public:
  EventExtensions() = delete;

  /// The registered event bus; std::logic_error when none is registered.
  static Zorvek::Runtime::Managers::EventManager& Bus();
  /// The registered event bus, or null when there is none (any more).
  static Zorvek::Runtime::Managers::EventManager* FindBus();

  /// The bus's refusals (a duplicate subscription, under its mode) reach the caller unchanged.
  template <typename T>
  static void Subscribe(Zorvek::Runtime::Managers::IEventObserver<T>& caller) {
    Bus().Subscribe<T>(caller);
  }
  template <typename T>
  static void Subscribe(const std::shared_ptr<Zorvek::Runtime::Managers::IEventObserver<T>>& caller) {
    Bus().Subscribe<T>(caller);
  }
  /// Nothing happens for a caller that is not subscribed, nor when the bus is gone (a scene's teardown
  /// may destroy it first), since nothing can then be listed.
  template <typename T>
  static void Unsubscribe(Zorvek::Runtime::Managers::IEventObserver<T>& caller) {
    if (auto* bus = FindBus()) bus->Unsubscribe<T>(caller);
  }
  template <typename T>
  static void Unsubscribe(const std::shared_ptr<Zorvek::Runtime::Managers::IEventObserver<T>>& caller) {
    if (auto* bus = FindBus()) bus->Unsubscribe<T>(caller);
  }
};

}  // namespace Managers::Event
