#include "game/foundation/tools/co_task.h"

#include <stdexcept>

namespace Tools {

CoTask::CoTask(Engine::Routine task) : _task(std::move(task)) {}

namespace {

/// Marks the task done however its routine ends: run out, stopped, or ended with its host, so that an
/// action polling the task never waits for ever.
struct MarkDone {
  std::shared_ptr<bool> isDone;
  ~MarkDone() { *isDone = true; }
};

}  // namespace

Engine::Routine CoTask::Drive(Engine::Routine task, std::shared_ptr<bool> isDone) {
  MarkDone guard{std::move(isDone)};
  co_await task;
}

void CoTask::Run(Engine::Component& host) {
  if (!_task) throw std::logic_error("The task has already been run.");
  Engine::Routine task = std::move(*_task);
  _task.reset();
  _host = Engine::Ref<Engine::Component>(&host);
  _routine = host.StartRoutine(Drive(std::move(task), _isDone));
}

void CoTask::Cancel() {
  if (*_isDone) return;
  if (_routine.IsRunning() && _host) _host->StopRoutine(_routine);
  _routine.Reset();
  *_isDone = true;
}

std::shared_ptr<CoTask> CoTool::RunTask(Engine::Component& host, Engine::Routine task) {
  auto made = std::make_shared<CoTask>(std::move(task));
  made->Run(host);
  return made;
}

}  // namespace Tools
