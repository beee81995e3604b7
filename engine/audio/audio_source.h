#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"

namespace Engine {

class AudioMixer;

/// A small checked handle to one voice of the audio engine: a clip, its play state and its settings.
/// Copies name the same source. It tests false once destroyed or once its engine is gone; using it then
/// throws DeadReference.
class AudioSource final {
 public:
  /// The most important priority; sources past the voice budget with the largest numbers go silent.
  static constexpr int kHighestPriority = 0;
  static constexpr int kLowestPriority = 256;

  AudioSource() = default;

  explicit operator bool() const;
  /// Frees the voice; the handle and its copies test false afterwards. Safe on a dead handle.
  void Destroy();

  std::shared_ptr<const AudioClip> Clip() const;
  /// Stops the source and puts it at the start of the new clip.
  void SetClip(std::shared_ptr<const AudioClip> clip);

  /// Plays from the current position (the start, unless it was paused or sought); on a source that is
  /// playing, restarts from the start.
  void Play();
  /// Stops and goes back to the start.
  void Stop();
  void Pause();
  /// Goes on from where Pause left it; does nothing on a source that is not paused.
  void UnPause();
  /// True while it plays; false while paused, stopped or finished.
  bool IsPlaying() const;
  bool IsPaused() const;

  /// Playback position in seconds.
  float Time() const;
  /// Seeks; the position is kept within the clip.
  void SetTime(float seconds);

  bool Mute() const;
  void SetMute(bool mute);
  bool Loop() const;
  void SetLoop(bool loop);
  /// 0 (most important) to 256.
  int Priority() const;
  void SetPriority(int priority);
  /// Linear gain, 0 to 1.
  float Volume() const;
  void SetVolume(float volume);
  /// Speed and pitch together: 2 plays an octave up in half the time. 0 to 3.
  float Pitch() const;
  void SetPitch(float pitch);
  /// -1 (left only) to 1 (right only); 0 plays both sides at full level.
  float PanStereo() const;
  void SetPanStereo(float pan);
  /// The mixer group it plays through; Master when none is set.
  AudioMixerGroup* OutputGroup() const;
  void SetOutputGroup(AudioMixerGroup* group);

 private:
  friend class AudioEngine;
  AudioSource(std::weak_ptr<AudioMixer> mixer, std::uint32_t index, std::uint32_t generation)
      : _mixer(std::move(mixer)), _index(index), _generation(generation) {}

  template <typename F>
  auto With(F&& f) const;

  std::weak_ptr<AudioMixer> _mixer;
  std::uint32_t _index = 0;
  std::uint32_t _generation = 0;
};

}  // namespace Engine
