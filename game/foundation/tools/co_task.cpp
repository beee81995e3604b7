#include "game/foundation/tools/co_task.h"

#include <stdexcept>

namespace Tools {

CoTask::CoTask(Engine::Routine task) : _task(std::move(task)) {}

Engine::Routine CoTask::Drive(Engine::Routine task, std::shared_ptr<bool> isDone) {
  co_await task;
  *isDone = true;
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
