#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace Engine {

class Component;
class RoutineScheduler;

/// One started routine: its host, its outermost coroutine, the innermost one now suspended and its wait.
class RoutineTask {
 public:
  Ref<Component> host;
  Routine::Handle top;
  std::coroutine_handle<> current;
  Wait wait;
  std::uint64_t waitFrame = 0;
  bool running = false;
  bool done = false;
  bool stopRequested = false;
  RoutineScheduler* scheduler = nullptr;
};

/// Runs the routines of one world: resumes them in the frame's routine pass and at its end, suspends those
/// whose host is inactive and ends those whose host is gone.
class RoutineScheduler final {
 public:
  explicit RoutineScheduler(const std::uint64_t& frameCounter) : _frame(frameCounter) {}
  ~RoutineScheduler();

  RoutineHandle Start(Component& host, Routine routine);
  void Stop(RoutineTask& task);
  /// The frame's routine pass.
  void Tick(double scaledDelta, double unscaledDelta);
  /// The end-of-frame pass.
  void EndOfFrame();
  /// Routines that have not ended.
  std::size_t Count() const;
  std::uint64_t Frame() const { return _frame; }

 private:
  void Resume(RoutineTask& task);
  void Finish(RoutineTask& task);
  bool HostGone(RoutineTask& task);
  void Compact();

  const std::uint64_t& _frame;
  std::vector<std::shared_ptr<RoutineTask>> _tasks;
  std::vector<RoutineTask*> _endOfFrame;
  std::size_t _finishedSinceCompact = 0;
};

}  // namespace Engine
