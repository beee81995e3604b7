#pragma once

#include <functional>
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/tween/easing.h"

namespace Engine {

enum class LoopType { Restart, Yoyo };

/// The running state of one tween, owned by the tween system.
struct TweenState {
  std::function<glm::vec4()> get;
  std::function<void(glm::vec4)> set;
  /// What the tween moves: it dies, quietly, with it.
  const Object* target = nullptr;
  std::weak_ptr<bool> targetLife;

  glm::vec4 to{0.0f};
  glm::vec4 start{0.0f};
  glm::vec4 end{0.0f};
  bool captured = false;
  bool relative = false;
  bool from = false;

  float duration = 0;
  float delay = 0;
  double elapsed = 0;
  Ease ease = kDefaultEase;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  bool unscaled = false;

  std::function<void()> onComplete;
  bool finished = false;

  bool TargetAlive() const {
    auto life = targetLife.lock();
    return life && *life;
  }
};

/// A handle to a running tween, made by the functions of tweens.h and set up by chaining:
///
///     MoveAnchored(panel, {0, 200}, 0.3f).SetEase(Ease::OutCubic).SetUnscaled().OnComplete([] { ... });
///
/// Its values are taken from the target when it first steps (after its delay), unless From() set them at
/// once. It tests false once it has completed, been killed or lost its target; a routine can co_await it,
/// and the wait ends in any of those ways. Setters on an ended tween do nothing.
class Tween {
 public:
  Tween() = default;
  explicit Tween(std::weak_ptr<TweenState> state) : _state(std::move(state)) {}

  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }

  Tween& SetEase(Ease ease);
  /// Plays `count` times (-1: for ever); a yoyo runs every other pass backwards.
  Tween& SetLoops(int count, LoopType type = LoopType::Restart);
  /// Runs on unscaled time: on while the game is paused.
  Tween& SetUnscaled(bool unscaled = true);
  Tween& SetDelay(float seconds);
  /// The target value counts from the start value.
  Tween& SetRelative(bool relative = true);
  /// Runs from the given value to the current one, and shows the given value at once.
  Tween& From();
  Tween& OnComplete(std::function<void()> done);

  /// Ends the tween where it stands, or at its end value (and with its on-complete) when asked.
  void Kill(bool complete = false);

  // co_await: resumes once the tween is over, however it ended.
  bool await_ready() const { return !IsActive(); }
  void await_suspend(Routine::Handle handle);
  void await_resume() const {}

  const std::weak_ptr<TweenState>& State() const { return _state; }

 private:
  std::weak_ptr<TweenState> _state;
};

}  // namespace Engine
