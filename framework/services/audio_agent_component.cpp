#include "framework/services/audio_agent_component.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio_engine.h"
#include "engine/scene/entity.h"
#include "engine/scene/world.h"

namespace Zorvek::Runtime::Managers {

void AudioAgentComponent::OnWake() {
  _cachedTransform = &GetEntity();
  auto* engine = GetWorld().GetSystem<Engine::AudioEngine>();
  if (!engine) throw std::runtime_error("AudioAgentComponent needs the world's AudioEngine");
  // A new source never plays by itself, and the flat mixer has no distance rolloff to set.
  _audioSource = engine->CreateSource();
}

void AudioAgentComponent::OnDestroy() { _audioSource.Destroy(); }

float AudioAgentComponent::Length() const {
  auto clip = _audioSource.Clip();
  return clip ? clip->Length() : 0;
}

void AudioAgentComponent::Play(float fadeIn) {
  StopAllRoutines();
  _paused = false;
  _audioSource.Play();
  if (fadeIn > 0) {
    const float target = _audioSource.Volume();
    _audioSource.SetVolume(0);
    StartRoutine(Fade(target, fadeIn));
  }
}

void AudioAgentComponent::Stop(float fadeOut) {
  StopAllRoutines();
  _paused = false;
  if (fadeOut > 0 && GetEntity().ActiveInHierarchy()) {
    StartRoutine(FadeThenStop(fadeOut));
  } else {
    _audioSource.SetLoop(false);
    _audioSource.Stop();
  }
}

void AudioAgentComponent::Pause(float fadeOut) {
  // A pause on a paused (or pausing) agent must not record the faded volume, or the resume stays silent;
  // and an agent with nothing playing has nothing to come back to.
  if (_paused || !_audioSource.IsPlaying()) return;
  StopAllRoutines();
  _paused = true;
  _volumeWhenPaused = _audioSource.Volume();
  if (fadeOut > 0 && GetEntity().ActiveInHierarchy()) {
    StartRoutine(FadeThenPause(fadeOut));
  } else {
    _audioSource.Pause();
  }
}

void AudioAgentComponent::Resume(float fadeIn) {
  if (!_paused) return;
  StopAllRoutines();
  _paused = false;
  _audioSource.UnPause();
  if (fadeIn > 0) {
    StartRoutine(Fade(_volumeWhenPaused, fadeIn));
  } else {
    _audioSource.SetVolume(_volumeWhenPaused);
  }
}

void AudioAgentComponent::Reset() {
  StopAllRoutines();
  GetEntity().SetLocalPosition({0, 0, 0});
  _audioSource.SetClip(nullptr);
  _volumeWhenPaused = 0;
  _paused = false;
}

bool AudioAgentComponent::SetAudioAsset(std::shared_ptr<const Engine::AudioClip> clip) {
  _audioSource.SetClip(std::move(clip));
  return true;
}

Engine::Routine AudioAgentComponent::Fade(float target, float duration) {
  // A float sum of sixty 1/60 s frames falls a hair short of one second; without the allowance a fade of
  // a second would take a frame more than its length.
  constexpr float kAllowance = 1e-5f;
  float elapsed = 0;
  const float start = _audioSource.Volume();
  while (elapsed < duration - kAllowance) {
    elapsed += GetWorld().Time().UnscaledDeltaTime();
    _audioSource.SetVolume(start + std::clamp(elapsed / duration, 0.0f, 1.0f) * (target - start));
    co_await Engine::WaitNextFrame();
  }
  _audioSource.SetVolume(target);
}

Engine::Routine AudioAgentComponent::FadeThenStop(float duration) {
  co_await Fade(0, duration);
  _audioSource.SetLoop(false);
  _audioSource.Stop();
}

Engine::Routine AudioAgentComponent::FadeThenPause(float duration) {
  co_await Fade(0, duration);
  _audioSource.Pause();
}

}  // namespace Zorvek::Runtime::Managers
