/*
 * Keeps the world's tweens as shared states and advances them once a frame. A step waits out the
 * delay, takes the start and end values once, then writes the eased mix through the tween's
 * setter; completion and kills both end in `Finish`. An ended tween is only marked, and is erased
 * after the frame's pass, so the list never shrinks while it is being walked.
 */
#include "engine/tween/tween_system.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace Engine {

TweenSystem& Tweens(World& world) {
  auto* system = world.GetSystem<TweenSystem>();
  if (!system) throw std::logic_error("the world has no tween system");
  return *system;
}

// Reads nothing from the target yet, so setters chained on the returned handle still shape the
// values taken at the first step.
Tween TweenSystem::Start(const Object& target, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set,
                         glm::vec4 to, float duration) {
  auto state = std::make_shared<TweenState>();
  state->get = std::move(get);
  state->set = std::move(set);
  state->target = &target;
  state->targetLife = target.Life();
  state->to = to;
  state->duration = duration < 0 ? 0 : duration;
  _tweens.push_back(state);
  return Tween(state);
}

void TweenSystem::Finish(TweenState& state, bool complete) {
  if (state.finished) return;
  // Set before the setter and the on-complete run, so a kill from inside them returns at once
  // instead of finishing twice.
  state.finished = true;
  if (!complete || !state.TargetAlive()) return;
  // Completed before its first step, for example during the delay: without this the target would
  // be set to the initial zero `end`.
  if (!state.captured) {
    state.start = state.get();
    state.end = state.relative ? state.start + state.to : state.to;
    state.captured = true;
  }
  // A yoyo with an even count ends where it began: of 2 passes, the second runs back to the start.
  // An endless one completes at its end value.
  const bool backwards = state.loopType == LoopType::Yoyo && state.loops > 0 && state.loops % 2 == 0;
  state.set(backwards ? state.start : state.end);
  if (state.onComplete) state.onComplete();
}

bool TweenSystem::Step(TweenState& state, double delta) {
  if (state.finished) return false;
  if (!state.TargetAlive()) {
    state.finished = true;
    return false;
  }
  state.elapsed += delta;
  if (state.elapsed < state.delay) return true;
  if (!state.captured) {
    state.start = state.get();
    state.end = state.relative ? state.start + state.to : state.to;
    state.captured = true;
  }
  const double t = state.elapsed - state.delay;
  const double total = state.loops < 0 ? INFINITY : static_cast<double>(state.duration) * state.loops;
  // A zero duration must leave here, before the divisions below; it ends even a tween set to loop
  // for ever.
  if (t >= total || state.duration <= 0) {
    Finish(state, true);
    return false;
  }
  // With a duration of 2 and t = 2.5, the pass is 1 and the progress 0.25; a yoyo turns it into
  // 0.75. Reversing before easing makes the way back retrace the same curve.
  const double pass = std::floor(t / state.duration);
  float progress = static_cast<float>((t - pass * state.duration) / state.duration);
  if (state.loopType == LoopType::Yoyo && static_cast<long long>(pass) % 2 == 1) progress = 1 - progress;
  const float eased = Evaluate(state.ease, progress);
  state.set(state.start + (state.end - state.start) * eased);
  return true;
}

void TweenSystem::OnAfterUpdate(World& world) {
  const double scaled = world.Time().DeltaTime(), unscaled = world.Time().UnscaledDeltaTime();
  // A tween started by an on-complete joins in the next frame.
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Copies the pointer, since a callback that starts a tween may make the vector reallocate.
    const std::shared_ptr<TweenState> state = _tweens[i];
    try {
      Step(*state, state->unscaled ? unscaled : scaled);
    } catch (const std::exception& e) {
      // A tween that throws a std::exception ends alone, without stopping the rest of the pass.
      state->finished = true;
      Log::Write(LogType::Exception, fmt::format("tween: {}", e.what()));
    }
  }
  std::erase_if(_tweens, [](const std::shared_ptr<TweenState>& s) { return s->finished || !s->TargetAlive(); });
}

int TweenSystem::KillAll(const Object& target, bool complete) {
  int killed = 0;
  // Copied: an on-complete may start or kill tweens.
  const auto tweens = _tweens;
  for (const auto& state : tweens) {
    // The address alone doesn't identify the target: a new object may stand where a dead one was,
    // so its life is checked too.
    if (state->target == &target && !state->finished && state->TargetAlive()) {
      Finish(*state, complete);
      ++killed;
    }
  }
  return killed;
}

std::size_t TweenSystem::Count() const {
  std::size_t n = 0;
  for (const auto& s : _tweens) n += !s->finished && s->TargetAlive() ? 1 : 0;
  return n;
}

}  // namespace Engine
