#include "framework/core/async_op_handle.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/routines/scheduler.h"

namespace Zorvek::Runtime::Core {

AsyncOpHandle<void>::AsyncOpHandle(std::shared_ptr<AsyncOpWrapper<>> wrapper) : _state(std::make_shared<State>()) {
  if (!wrapper) throw std::invalid_argument("Wrapper is invalid.");
  _state->wrapper = std::move(wrapper);
}

const AsyncOpHandle<void>::State& AsyncOpHandle<void>::Checked() const {
  if (!_state) throw std::logic_error("Handle is invalid.");
  return *_state;
}

bool AsyncOpHandle<void>::MoveNext() {
  Checked();
  return Step(_state);
}

bool AsyncOpHandle<void>::Step(const std::shared_ptr<State>& state) {
  if (state->ended) return false;
  bool running;
  try {
    running = state->wrapper->Enumerator();
  } catch (...) {
    state->stepFailure = std::current_exception();
    state->ended = true;
    Complete(state);
    throw;
  }
  if (running) return true;
  state->ended = true;
  Complete(state);
  return false;
}

// Listeners may subscribe or unsubscribe while it fires; one that throws is logged and the rest still run.
void AsyncOpHandle<void>::Complete(const std::shared_ptr<State>& state) {
  auto listeners = state->completedEvent;
  for (auto& [id, listener] : listeners) {
    try {
      listener(state);
    } catch (const std::exception& error) {
      Engine::Log::Write(Engine::LogType::Exception,
                         fmt::format("Completed listener of an operation: {}", error.what()));
    } catch (...) {
      Engine::Log::Write(Engine::LogType::Exception, "Completed listener of an operation: unknown exception");
    }
  }
}

AsyncOpStatus AsyncOpHandle<void>::Status() const {
  const State& state = Checked();
  const AsyncOpStatus status = state.wrapper->Status();
  return status == AsyncOpStatus::None && state.stepFailure ? AsyncOpStatus::Failed : status;
}

std::exception_ptr AsyncOpHandle<void>::Exception() const {
  const State& state = Checked();
  if (auto failure = state.wrapper->Exception()) return failure;
  return state.stepFailure;
}

const std::shared_ptr<AsyncOpWrapper<>>& AsyncOpHandle<void>::Wrapper() const { return Checked().wrapper; }

int AsyncOpHandle<void>::Subscribe(std::function<void(const std::shared_ptr<State>&)> callback) {
  Checked();
  const int id = _state->nextId++;
  _state->completedEvent.emplace_back(id, std::move(callback));
  return id;
}

int AsyncOpHandle<void>::Completed(Callback callback) {
  return Subscribe(
      [callback = std::move(callback)](const std::shared_ptr<State>& state) { callback(AsyncOpHandle<>(state)); });
}

void AsyncOpHandle<void>::RemoveCompleted(int id) {
  if (!_state) return;
  std::erase_if(_state->completedEvent, [id](const auto& entry) { return entry.first == id; });
}

bool AsyncOpHandle<void>::await_ready() { return !_state || _state->ended; }

// The first step is taken at once, in the frame of the awaiting routine's world; one that ends the operation
// lets the routine go on without waiting. Several routines may wait on one handle; the operation still takes
// one step a frame.
bool AsyncOpHandle<void>::await_suspend(Engine::Routine::Handle routine) {
  auto state = _state;
  const Engine::RoutineScheduler* scheduler = routine.promise().task->scheduler;
  state->lastAwaitedStep = scheduler->Frame();
  if (!Step(state)) return false;
  Engine::WaitAwaiter wait{{Engine::Wait::Kind::Until, 0, [state, scheduler] {
                              if (state->ended) return true;
                              const std::uint64_t frame = scheduler->Frame();
                              if (state->lastAwaitedStep == frame) return false;
                              state->lastAwaitedStep = frame;
                              try {
                                return !Step(state);
                              } catch (...) {
                                return true;  // await_resume rethrows it in the waiter
                              }
                            }}};
  wait.await_suspend(routine);
  return true;
}

void AsyncOpHandle<void>::await_resume() const {
  if (_state && _state->stepFailure) std::rethrow_exception(_state->stepFailure);
}

}  // namespace Zorvek::Runtime::Core
