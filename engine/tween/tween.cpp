/*
 * Implements the tween handle: the calls lock a weak pointer to the state that the tween system
 * owns and do nothing once it is gone. Setters write straight into that shared state, so they also
 * act on a tween already running, and return the handle for chaining.
 */
#include "engine/tween/tween.h"

#include "engine/tween/tween_system.h"

namespace Engine {

bool Tween::IsActive() const {
  auto state = _state.lock();
  return state && !state->finished && state->TargetAlive();
}

Tween& Tween::SetEase(Ease ease) {
  if (auto s = _state.lock()) s->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
  if (auto s = _state.lock()) {
    // Zero would make the total time 0 and end the tween at its first step, so it counts as one
    // pass.
    s->loops = count < 0 ? -1 : count == 0 ? 1 : count;
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
  if (auto s = _state.lock()) s->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (auto s = _state.lock()) s->delay = seconds < 0 ? 0 : seconds;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto s = _state.lock()) {
    s->relative = relative;
    // From() already took its values: take them again with the new meaning.
    if (s->from && s->captured) {
      const glm::vec4 now = s->end;
      // `end` holds the value From() read: with 10 there and `to` 5, the start moves from 5 to 15.
      s->start = relative ? now + s->to : s->to;
      if (s->TargetAlive()) s->set(s->start);
    }
  }
  return *this;
}

Tween& Tween::From() {
  auto s = _state.lock();
  if (!s || s->finished || !s->TargetAlive()) return *this;
  const glm::vec4 now = s->get();
  s->from = true;
  // Keeps the first step from taking the values again and undoing this swap.
  s->captured = true;
  s->end = now;
  s->start = s->relative ? now + s->to : s->to;
  s->set(s->start);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> done) {
  if (auto s = _state.lock()) s->onComplete = std::move(done);
  return *this;
}

void Tween::Kill(bool complete) {
  if (auto s = _state.lock()) TweenSystem::Finish(*s, complete);
}

void Tween::await_suspend(Routine::Handle handle) {
  std::weak_ptr<TweenState> state = _state;
  // Captures the weak pointer, not the handle, which may be a temporary; waiting doesn't keep the
  // state alive.
  Until([state] { return !Tween(state).IsActive(); }).await_suspend(handle);
}

}  // namespace Engine
