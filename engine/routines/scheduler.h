#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace Engine {

class RoutineScheduler;
class RoutineTask;

/// What a routine runs for (a component): the scheduler ends the routines of a host that is gone, suspends
/// those of a host that is inactive and names the host in its log lines. The scheduler needs no more of it.
class RoutineHost {
 public:
  /// False once the host is destroyed (it may live on until the end of the frame): its routines end.
  virtual bool HostLive() const = 0;
  /// False while the host is inactive: its routines are suspended, not ended.
  virtual bool HostActive() const = 0;
  /// The host in a log line: "TypeName on Root/Child".
  virtual std::string HostName() const = 0;
  /// Keeps a started routine, so that the host can stop it.
  virtual void TrackRoutine(const std::shared_ptr<RoutineTask>& task) = 0;

 protected:
  ~RoutineHost() = default;
};

/// One started routine: its host, its outermost coroutine, the innermost one now suspended and its wait.
class RoutineTask {
 public:
  Ref<RoutineHost> host;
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

  /// Runs the routine to its first wait; `host` is a handle to the object it runs for.
  RoutineHandle Start(const Ref<RoutineHost>& host, Routine routine);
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
