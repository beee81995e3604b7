#pragma once

#include <functional>
#include <type_traits>

#include "engine/core/ref.h"
#include "engine/scene/entity.h"
#include "game/foundation/events/event_extensions.h"

namespace Tools {

template <typename T>
  requires std::is_enum_v<T>
class StateMachine;

/// The announcement of a state machine's change: copies of its states when it was raised, its owner and
/// the machine itself (for the live values).
template <typename T>
  requires std::is_enum_v<T>
struct StateChangeEvent {
  explicit StateChangeEvent(const StateMachine<T>& machine)
      : CurrentState(machine.Current()),
        PreviousState(machine.Previous()),
        Target(machine.Target()),
        TargetStateMachine(&machine) {}

  const T CurrentState;
  const T PreviousState;
  const Engine::Ref<Engine::Entity> Target;
  const StateMachine<T>* const TargetStateMachine;
};

/// One enum state and the one before it. Any state may follow any other; each change can call a local
/// callback and announce itself on the event bus, so that every interested component learns of it.
template <typename T>
  requires std::is_enum_v<T>
class StateMachine final {
 public:
  using OnStateChangeDelegate = std::function<void()>;

  explicit StateMachine(Engine::Ref<Engine::Entity> target, T current = T{}, bool triggerEvents = false)
      : _triggerEvents(triggerEvents), _target(std::move(target)), _current(current) {}
  StateMachine(const StateMachine&) = delete;
  StateMachine& operator=(const StateMachine&) = delete;

  const Engine::Ref<Engine::Entity>& Target() const { return _target; }
  T Current() const { return _current; }
  /// The zero value until the first change.
  T Previous() const { return _previous; }
  const OnStateChangeDelegate& OnStateChange() const { return _onStateChange; }
  void SetOnStateChange(OnStateChangeDelegate onStateChange) { _onStateChange = std::move(onStateChange); }

  /// To a new state, announced; nothing at all when it is the current one.
  void ChangeState(T newState) {
    if (newState == _current) return;
    _previous = _current;
    _current = newState;
    Notify(false);
  }

  /// Back to the previous state, which stays as it was; announced even when nothing changed.
  void RestorePreviousState() {
    _current = _previous;
    Notify(false);
  }

  /// Calls the callback, then, when forced or built to, raises the change on the bus at once; what a
  /// callback or an observer throws reaches the caller, the state already changed.
  void Notify(bool force = false) {
    if (_onStateChange) _onStateChange();
    if (!force && !_triggerEvents) return;
    Managers::Event::EventExtensions::Bus().Trigger<StateChangeEvent<T>>(
        Engine::Ref<Engine::Object>(_target), StateChangeEvent<T>(*this),
        Zorvek::Runtime::Managers::TriggerMode::RightNow);
  }

 private:
  bool _triggerEvents;
  Engine::Ref<Engine::Entity> _target;
  T _current;
  T _previous{};
  OnStateChangeDelegate _onStateChange;
};

}  // namespace Tools
