#pragma once

#include <cstdint>

namespace Engine {

/// The clocks of the frame loop, as the game reads them.
class FrameTime final {
 public:
  static constexpr float kPhysicsStep = 0.02f;
  static constexpr double kMaximumFrame = 0.1;

  /// Scaled seconds of this frame; inside a physics step, the step's 0.02 s (0 while paused).
  float DeltaTime() const { return _inPhysics ? kPhysicsStep : static_cast<float>(_delta); }
  float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDelta); }
  /// Scaled game seconds since the program's start.
  double Time() const { return _time; }
  double UnscaledTime() const { return _unscaledTime; }
  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
  float FixedDeltaTime() const { return kPhysicsStep; }
  std::uint64_t FrameCount() const { return _frame; }
  bool InPhysicsStep() const { return _inPhysics; }
  /// How far the present lies between the last physics step and the next, in [0, 1), for drawing.
  float PhysicsAlpha() const { return static_cast<float>(_physicsAccumulator / kPhysicsStep); }

 private:
  friend class World;
  double _delta = 0;
  double _unscaledDelta = 0;
  double _time = 0;
  double _unscaledTime = 0;
  double _physicsAccumulator = 0;
  float _timeScale = 1;
  std::uint64_t _frame = 0;
  bool _inPhysics = false;
};

}  // namespace Engine
