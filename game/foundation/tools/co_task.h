#pragma once

#include <memory>
#include <optional>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace Tools {

/// One routine run on a host component's scheduler, whose owner can ask whether it has finished and can
/// cancel it: an attack polls it on each tick and cancels it when interrupted.
class CoTask {
 public:
  explicit CoTask(Engine::Routine task);

  /// Starts the routine on the host (it runs to its first wait now); a task runs once, and a second Run
  /// throws std::logic_error.
  void Run(Engine::Component& host);
  /// Stops the routine at once when it is running, and marks the task done; nothing when it is done.
  void Cancel();
  /// True once the routine has ended, by running out, by Cancel or with its host.
  bool IsDone() const { return *_isDone; }

 private:
  static Engine::Routine Drive(Engine::Routine task, std::shared_ptr<bool> isDone);

  std::optional<Engine::Routine> _task;
  std::shared_ptr<bool> _isDone = std::make_shared<bool>(false);
  Engine::RoutineHandle _routine;
  Engine::Ref<Engine::Component> _host;
};

/// Starts routine tasks.
class CoTool final {
 public:
  CoTool() = delete;

  /// A new task over the routine, started on the host at once.
  static std::shared_ptr<CoTask> RunTask(Engine::Component& host, Engine::Routine task);
};

}  // namespace Tools
