#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/routines/routine.h"

namespace Zorvek::Runtime::Core {

/// How an asynchronous operation ended; the values are the asset catalogue's own.
enum class AsyncOpStatus : std::int32_t { None = 0, Succeeded = 1, Failed = 2 };

/// One step of an operation: true while it still runs, false once it has ended.
using StepSource = std::function<bool()>;

template <typename T = void>
class AsyncOpWrapper;

/// What the producing service supplies behind a handle: the operation's steps and, once it has ended,
/// its status and failure.
template <>
class AsyncOpWrapper<void> {
 public:
  explicit AsyncOpWrapper(StepSource enumerator) : Enumerator(std::move(enumerator)) {}
  virtual ~AsyncOpWrapper() = default;

  StepSource Enumerator;
  virtual AsyncOpStatus Status() const = 0;
  virtual std::exception_ptr Exception() const = 0;
};

/// A wrapper that also supplies the operation's result.
template <typename T>
class AsyncOpWrapper : public AsyncOpWrapper<void> {
 public:
  using AsyncOpWrapper<void>::AsyncOpWrapper;
  virtual T Result() const = 0;
};

template <typename T = void>
class AsyncOpHandle;

/// The handle of work that finishes some frames later (a load, an instantiation, a form opening). It is
/// stepped once per frame until its operation reports its end; `co_await handle` from an Engine::Routine
/// does that, and the waiter then reads Status, Exception and (typed) Result. Copies share one operation;
/// its completion event fires once, however often the handle is stepped afterwards.
template <>
class AsyncOpHandle<void> {
 public:
  using Callback = std::function<void(const AsyncOpHandle<>&)>;

  AsyncOpHandle() = default;
  explicit AsyncOpHandle(std::shared_ptr<AsyncOpWrapper<>> wrapper);

  /// One step; false once the operation has ended (the step that finds the end fires Completed). An
  /// exception from the step source propagates to the caller and ends the operation as failed.
  bool MoveNext();
  bool IsValid() const { return _state != nullptr; }
  /// The step source has reported its end (or failed).
  bool IsDone() const { return _state && _state->ended; }
  AsyncOpStatus Status() const;
  std::exception_ptr Exception() const;
  const std::shared_ptr<AsyncOpWrapper<>>& Wrapper() const;

  /// Subscribes to the end of the operation; returns an id for RemoveCompleted.
  int Completed(Callback callback);
  void RemoveCompleted(int id);

  // Awaiting: a handle that has ended, or ends on its first step, costs no frame; otherwise it is stepped
  // once per frame in the routine pass. A step that throws rethrows in the waiter.
  bool await_ready();
  bool await_suspend(Engine::Routine::Handle routine);
  void await_resume() const;

 protected:
  struct State {
    std::shared_ptr<AsyncOpWrapper<>> wrapper;
    bool ended = false;
    std::exception_ptr stepFailure;
    std::uint64_t lastAwaitedStep = UINT64_MAX;
    int nextId = 1;
    std::vector<std::pair<int, std::function<void(const std::shared_ptr<State>&)>>> completedEvent;
  };

  explicit AsyncOpHandle(std::shared_ptr<State> state) : _state(std::move(state)) {}
  int Subscribe(std::function<void(const std::shared_ptr<State>&)> callback);
  const State& Checked() const;

  static bool Step(const std::shared_ptr<State>& state);
  static void Complete(const std::shared_ptr<State>& state);

  std::shared_ptr<State> _state;
};

/// A handle whose operation has a result of type T.
template <typename T>
class AsyncOpHandle : public AsyncOpHandle<void> {
 public:
  using Callback = std::function<void(const AsyncOpHandle<T>&)>;

  AsyncOpHandle() = default;
  explicit AsyncOpHandle(std::shared_ptr<AsyncOpWrapper<T>> wrapper) : AsyncOpHandle<void>(std::move(wrapper)) {}

  /// The wrapper's result, read each time.
  T Result() const { return static_cast<const AsyncOpWrapper<T>&>(*Checked().wrapper).Result(); }

  /// Subscribes with the typed handle; subscriptions through the untyped base fire as well.
  int Completed(Callback callback) {
    return Subscribe(
        [callback = std::move(callback)](const std::shared_ptr<State>& state) { callback(AsyncOpHandle<T>(state)); });
  }

 private:
  explicit AsyncOpHandle(std::shared_ptr<State> state) : AsyncOpHandle<void>(std::move(state)) {}
};

/// A wrapper over an Engine::Promise: running until the promise is kept or broken.
template <typename T>
class PromiseOpWrapper final : public AsyncOpWrapper<T> {
 public:
  explicit PromiseOpWrapper(const Engine::Promise<T>& promise)
      : AsyncOpWrapper<T>([state = promise.State()] { return !state->done; }), _state(promise.State()) {}

  AsyncOpStatus Status() const override {
    if (!_state->done) return AsyncOpStatus::None;
    return _state->exception ? AsyncOpStatus::Failed : AsyncOpStatus::Succeeded;
  }
  std::exception_ptr Exception() const override { return _state->exception; }
  T Result() const override { return _state->value ? *_state->value : T{}; }

 private:
  std::shared_ptr<Engine::FutureState<T>> _state;
};

/// A handle that ends when the promise is kept (Succeeded, with its value) or broken (Failed).
template <typename T>
AsyncOpHandle<T> MakeAsyncOpHandle(const Engine::Promise<T>& promise) {
  return AsyncOpHandle<T>(std::make_shared<PromiseOpWrapper<T>>(promise));
}

}  // namespace Zorvek::Runtime::Core
