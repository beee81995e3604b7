#pragma once

#include <memory>

#include <glm/vec3.hpp>

#include "engine/audio/audio_source.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"

namespace Zorvek::Runtime::Managers {

/// The scene object of one audio group: holds the mixer group its agents play through when they have
/// none of their own.
class AudioGroupComponent final : public Engine::Component {
 public:
  Engine::AudioMixerGroup* AudioMixerGroup() const { return audioMixerGroup; }
  void SetAudioMixerGroup(Engine::AudioMixerGroup* group) { audioMixerGroup = group; }

  /// Owned by the audio engine, which outlives every scene.
  Engine::AudioMixerGroup* audioMixerGroup = nullptr;
};

/// The scene object of one audio agent: its audio source, and the fades of play, stop, pause and resume.
/// Fades count unscaled time, so they run on while the game is paused.
class AudioAgentComponent final : public Engine::Component {
 public:
  bool IsPlaying() const { return _audioSource.IsPlaying(); }
  bool IsPaused() const { return _paused; }
  /// Seconds; 0 without a clip.
  float Length() const;
  float Time() const { return _audioSource.Time(); }
  void SetTime(float seconds) { _audioSource.SetTime(seconds); }
  bool Mute() const { return _audioSource.Mute(); }
  void SetMute(bool mute) { _audioSource.SetMute(mute); }
  bool Loop() const { return _audioSource.Loop(); }
  void SetLoop(bool loop) { _audioSource.SetLoop(loop); }
  /// Higher wins; the source keeps 128 minus it.
  int Priority() const { return 128 - _audioSource.Priority(); }
  void SetPriority(int priority) { _audioSource.SetPriority(128 - priority); }
  float Volume() const { return _audioSource.Volume(); }
  void SetVolume(float volume) { _audioSource.SetVolume(volume); }
  float Pitch() const { return _audioSource.Pitch(); }
  void SetPitch(float pitch) { _audioSource.SetPitch(pitch); }
  float PanStereo() const { return _audioSource.PanStereo(); }
  void SetPanStereo(float pan) { _audioSource.SetPanStereo(pan); }
  // The mixer is stereo and flat: the 3D settings are kept for the code that reads them back, and heard
  // by no one.
  float SpatialBlend() const { return _spatialBlend; }
  void SetSpatialBlend(float blend) { _spatialBlend = blend; }
  float MaxDistance() const { return _maxDistance; }
  void SetMaxDistance(float distance) { _maxDistance = distance; }
  float DopplerLevel() const { return _dopplerLevel; }
  void SetDopplerLevel(float level) { _dopplerLevel = level; }
  Engine::AudioMixerGroup* AudioMixerGroup() const { return _audioSource.OutputGroup(); }
  void SetAudioMixerGroup(Engine::AudioMixerGroup* group) { _audioSource.SetOutputGroup(group); }
  std::shared_ptr<const Engine::AudioClip> Clip() const { return _audioSource.Clip(); }

  /// Each of these first cancels the fade in progress.
  void Play(float fadeInSeconds = 0);
  void Stop(float fadeOutSeconds = 0);
  /// Records the volume to come back to; a second pause keeps the first record.
  void Pause(float fadeOutSeconds = 0);
  /// Unpauses and goes back to the recorded volume; does nothing unless paused.
  void Resume(float fadeInSeconds = 0);
  /// The volume Resume goes back to.
  void SetVolumeWhenPaused(float volume) { _volumeWhenPaused = volume; }
  void Reset();
  bool SetAudioAsset(std::shared_ptr<const Engine::AudioClip> clip);

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  Engine::Routine Fade(float target, float duration);
  Engine::Routine FadeThenStop(float duration);
  Engine::Routine FadeThenPause(float duration);

  Engine::Entity* _cachedTransform = nullptr;
  Engine::AudioSource _audioSource;
  float _volumeWhenPaused = 0;
  bool _paused = false;
  float _spatialBlend = 0;
  float _maxDistance = 100;
  float _dopplerLevel = 1;
};

}  // namespace Zorvek::Runtime::Managers
