/*
 * Drives coroutines over many frames. Start runs one to its first wait; the wait records in the
 * task which coroutine to resume and on what condition, and Tick or EndOfFrame resumes it when
 * that is met. Routines awaited inside one another share one task, so a task has one wait at a
 * time. Finish destroys the coroutines but leaves the task in _tasks marked done, and Compact
 * erases it after the pass, because routines may start or stop others while a pass is running.
 */
#include "engine/routines/scheduler.h"

#include <algorithm>

#include "engine/core/log.h"

namespace Engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
  // A finished inner routine passes control straight to the one awaiting it; the outermost has no
  // continuation, so control returns to Resume.
  if (auto next = self.promise().continuation) return next;
  return std::noop_coroutine();
}

bool RoutineHandle::IsRunning() const {
  auto task = _task.lock();
  return task && !task->done;
}

void RoutineHandle::Stop() {
  if (auto task = _task.lock(); task && !task->done) task->scheduler->Stop(*task);
  _task.reset();
}

bool WaitAwaiter::await_ready() const {
  switch (wait.kind) {
    case Wait::Kind::NextFrame:
    case Wait::Kind::EndOfFrame:
      return false;
    case Wait::Kind::ScaledSeconds:
    case Wait::Kind::UnscaledSeconds:
      return wait.remaining <= 0;
    case Wait::Kind::Until:
      return wait.done();
  }
  return false;
}

// Runs for the innermost routine, so the next Resume enters that one directly. The stored frame
// number makes Tick skip the task until the counter moves on: a wait begun in frame 7 is first
// looked at in frame 8.
void WaitAwaiter::await_suspend(Routine::Handle handle) {
  RoutineTask* task = handle.promise().task;
  task->current = handle;
  task->wait = std::move(wait);
  task->waitFrame = task->scheduler->Frame();
}

WaitAwaiter WaitNextFrame() { return {{Wait::Kind::NextFrame, 0, nullptr}}; }
WaitAwaiter WaitEndOfFrame() { return {{Wait::Kind::EndOfFrame, 0, nullptr}}; }
WaitAwaiter WaitSeconds(double seconds) { return {{Wait::Kind::ScaledSeconds, seconds, nullptr}}; }
WaitAwaiter WaitUnscaledSeconds(double seconds) { return {{Wait::Kind::UnscaledSeconds, seconds, nullptr}}; }
WaitAwaiter Until(std::function<bool()> predicate) { return {{Wait::Kind::Until, 0, std::move(predicate)}}; }
WaitAwaiter While(std::function<bool()> predicate) {
  return Until([predicate = std::move(predicate)] { return !predicate(); });
}
WaitAwaiter WaitFor(RoutineHandle routine) {
  return Until([routine = std::move(routine)] { return !routine.IsRunning(); });
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& task : _tasks) {
    if (!task->done) Finish(*task);
  }
}

RoutineHandle RoutineScheduler::Start(const Ref<RoutineHost>& host, Routine routine) {
  auto task = std::make_shared<RoutineTask>();
  task->host = host;
  task->top = routine.Release();
  task->current = task->top;
  task->scheduler = this;
  task->waitFrame = _frame;
  if (!task->top) {
    task->done = true;
    return RoutineHandle(task);
  }
  task->top.promise().task = task.get();
  _tasks.push_back(task);
  // Tracked before the first run, so the host can already stop the routine from inside it.
  host->TrackRoutine(task);
  Resume(*task);
  return RoutineHandle(task);
}

void RoutineScheduler::Stop(RoutineTask& task) {
  if (task.done) return;
  // A routine that stops itself keeps running to its next wait; its frame is freed then.
  if (task.running) {
    task.stopRequested = true;
    return;
  }
  Finish(task);
}

void RoutineScheduler::Finish(RoutineTask& task) {
  task.done = true;
  ++_finishedSinceCompact;
  // Destroying the outermost frame destroys the awaited ones inside it, running their scope guards.
  if (auto top = std::exchange(task.top, nullptr)) top.destroy();
  task.current = nullptr;
  task.wait.done = nullptr;
}

void RoutineScheduler::Resume(RoutineTask& task) {
  task.running = true;
  task.current.resume();
  task.running = false;
  if (task.top.done()) {
    // An exception in an awaited routine is rethrown in its awaiter, so one that nobody catches
    // ends up in the outermost promise.
    if (auto error = task.top.promise().exception) {
      const std::string where = task.host ? task.host->HostName() : std::string("a destroyed component");
      Log::Write(LogType::Exception, fmt::format("routine of {}: {}", where, ExceptionText(error)));
    }
    Finish(task);
  } else if (task.stopRequested) {
    Finish(task);
  }
}

bool RoutineScheduler::HostGone(RoutineTask& task) {
  if (task.host && task.host->HostLive()) return false;
  Finish(task);
  return true;
}

void RoutineScheduler::Tick(double scaledDelta, double unscaledDelta) {
  // Routines started during the pass are appended beyond count and left for the next one. The task
  // reference survives a regrowth of the vector, since tasks live on the heap.
  const std::size_t count = _tasks.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineTask& task = *_tasks[i];
    if (task.done || task.wait.kind == Wait::Kind::EndOfFrame || task.waitFrame >= _frame) continue;
    if (HostGone(task)) continue;
    // Skipped before the countdown, so the remaining time stands still meanwhile.
    if (!task.host->HostActive()) continue;  // suspended, not ended
    bool ready = false;
    switch (task.wait.kind) {
      case Wait::Kind::NextFrame:
        ready = true;
        break;
      case Wait::Kind::ScaledSeconds:
        task.wait.remaining -= scaledDelta;
        // The tolerance absorbs rounding: 1.0 less ten steps of 0.1 leaves about 1.4e-16, which
        // would otherwise cost one more frame.
        ready = task.wait.remaining <= 1e-9;
        break;
      case Wait::Kind::UnscaledSeconds:
        task.wait.remaining -= unscaledDelta;
        ready = task.wait.remaining <= 1e-9;
        break;
      case Wait::Kind::Until:
        try {
          ready = task.wait.done();
        } catch (const std::exception& e) {
          Log::Write(LogType::Exception, fmt::format("wait of {}: {}", task.host->HostName(), e.what()));
          Finish(task);
          continue;
        }
        break;
      case Wait::Kind::EndOfFrame:
        break;
    }
    if (ready) Resume(task);
  }
  Compact();
}

void RoutineScheduler::EndOfFrame() {
  _endOfFrame.clear();
  // Collected first, because resuming may append to _tasks and break this iteration. A routine
  // that waits for the end of frame again is not added to the list, so it resumes in a later pass.
  for (auto& task : _tasks) {
    if (!task->done && task->wait.kind == Wait::Kind::EndOfFrame) _endOfFrame.push_back(task.get());
  }
  for (RoutineTask* task : _endOfFrame) {
    if (task->done || HostGone(*task)) continue;
    if (!task->host->HostActive()) continue;
    Resume(*task);
  }
  _endOfFrame.clear();
  Compact();
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(std::count_if(_tasks.begin(), _tasks.end(), [](auto& t) { return !t->done; }));
}

void RoutineScheduler::Compact() {
  if (_finishedSinceCompact == 0) return;
  std::erase_if(_tasks, [](const std::shared_ptr<RoutineTask>& task) { return task->done; });
  _finishedSinceCompact = 0;
}

}  // namespace Engine
