#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Engine {

class RoutineTask;
class Routine;

/// What a suspended routine is waiting for.
struct Wait {
  enum class Kind { NextFrame, EndOfFrame, ScaledSeconds, UnscaledSeconds, Until };
  Kind kind = Kind::NextFrame;
  double remaining = 0;
  std::function<bool()> done;  // Kind::Until
};

/// A routine: a coroutine hosted by a component and resumed by the frame loop. Start one with
/// Component::StartRoutine, or co_await it from another routine (it then runs at once, inside the awaiter).
/// Coroutines take their parameters by value and are never capturing lambdas.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr exception;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  // Awaited from another routine: runs now, inside the awaiting routine's task.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    _handle.promise().task = parent.promise().task;
    _handle.promise().continuation = parent;
    return _handle;
  }
  void await_resume() const {
    if (_handle && _handle.promise().exception) std::rethrow_exception(_handle.promise().exception);
  }

  Handle Release() { return std::exchange(_handle, nullptr); }

 private:
  explicit Routine(Handle handle) : _handle(handle) {}
  Handle _handle;
};

/// A started routine, held weakly: it tests false once the routine has ended or been stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineTask> task) : _task(std::move(task)) {}
  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  void Stop();
  void Reset() { _task.reset(); }
  const std::weak_ptr<RoutineTask>& Task() const { return _task; }

 private:
  std::weak_ptr<RoutineTask> _task;
};

/// Suspends the awaiting routine with the given wait.
struct WaitAwaiter {
  Wait wait;
  bool await_ready() const;
  void await_suspend(Routine::Handle handle);
  void await_resume() const {}
};

/// Resumes in the next frame's routine pass.
WaitAwaiter WaitNextFrame();
/// Resumes at the end of this frame, after drawing and before the pending destroys.
WaitAwaiter WaitEndOfFrame();
/// Resumes after this many seconds of scaled game time (stops while the time scale is 0).
WaitAwaiter WaitSeconds(double seconds);
/// Resumes after this many seconds of unscaled time (goes on while the game is paused).
WaitAwaiter WaitUnscaledSeconds(double seconds);
/// Resumes once the predicate holds; checked once a frame, and at once when the wait begins.
WaitAwaiter Until(std::function<bool()> predicate);
/// Resumes once the predicate no longer holds.
WaitAwaiter While(std::function<bool()> predicate);
/// Resumes once the started routine has ended.
WaitAwaiter WaitFor(RoutineHandle routine);

/// The shared state of an asynchronous operation's result.
template <typename T>
struct FutureState {
  bool done = false;
  std::optional<T> value;
  std::exception_ptr exception;
};
template <>
struct FutureState<void> {
  bool done = false;
  std::exception_ptr exception;
};

/// The completing side of an asynchronous operation.
template <typename T>
class Promise {
 public:
  Promise() : _state(std::make_shared<FutureState<T>>()) {}
  template <typename U = T>
    requires(!std::is_void_v<U>)
  void SetValue(U value) {
    _state->value = std::move(value);
    _state->done = true;
  }
  void SetDone()
    requires std::is_void_v<T>
  {
    _state->done = true;
  }
  void SetException(std::exception_ptr exception) {
    _state->exception = std::move(exception);
    _state->done = true;
  }
  const std::shared_ptr<FutureState<T>>& State() const { return _state; }

 private:
  std::shared_ptr<FutureState<T>> _state;
};

/// An awaitable operation handle with a result: co_await gives the value or rethrows the failure.
template <typename T>
class Future {
 public:
  Future() = default;
  Future(const Promise<T>& promise) : _state(promise.State()) {}
  bool IsDone() const { return _state && _state->done; }

  bool await_ready() const { return IsDone(); }
  void await_suspend(Routine::Handle handle) {
    auto state = _state;
    WaitAwaiter{{Wait::Kind::Until, 0, [state] { return state->done; }}}.await_suspend(handle);
  }
  T await_resume() const {
    if (_state->exception) std::rethrow_exception(_state->exception);
    if constexpr (std::is_copy_constructible_v<T>) {
      return *_state->value;
    } else if constexpr (!std::is_void_v<T>) {
      return std::move(*_state->value);
    }
  }

 private:
  std::shared_ptr<FutureState<T>> _state;
};

}  // namespace Engine
