#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"

namespace Engine {

/// The state of every source and the code that mixes them into stereo frames. The game thread changes it
/// and the audio thread mixes it, each under the mutex; AudioEngine and AudioSource are its faces.
class AudioMixer final {
 public:
  enum class State : std::uint8_t { Stopped, Playing, Paused };

  /// One voice: its clip, its place in it, its settings and the mixer group it plays through.
  struct Source {
    std::shared_ptr<const AudioClip> clip;
    AudioMixerGroup* output = nullptr;
    double position = 0;  // in the clip's frames
    State state = State::Stopped;
    bool mute = false;
    bool loop = false;
    bool used = false;
    int priority = 128;
    float volume = 1;
    float pitch = 1;
    float pan = 0;
    std::uint32_t generation = 0;
    std::uint64_t started = 0;  // order of the last Play, which breaks priority ties
  };

  AudioMixer(int sampleRate, int maxVoices);
  AudioMixer(const AudioMixer&) = delete;

  int SampleRate() const { return _sampleRate; }
  AudioMixerGroup& Master() { return *_master; }
  /// The groups whose path is `path`.
  std::vector<AudioMixerGroup*> FindGroups(std::string_view path) const;
  AudioMixerGroup& AddGroup(AudioMixerGroup& parent, std::string name);

  /// Mixes `out.size() / 2` stereo frames over what `out` holds, advancing every playing source.
  void Mix(std::span<float> out);

  // The sources' slots; callers hold the mutex.
  std::mutex& Mutex() { return _mutex; }
  struct SourceId {
    std::uint32_t index;
    std::uint32_t generation;
  };
  SourceId NewSource();
  void FreeSource(std::uint32_t index);
  /// The live slot for a handle, or nullptr when it was destroyed.
  Source* Find(std::uint32_t index, std::uint32_t generation);
  std::uint64_t NextStartOrder() { return ++_startOrder; }
  std::size_t PlayingCount() const;

 private:
  void MixSource(Source& source, std::span<float> out);
  static void Advance(Source& source, std::size_t frames, double step);

  std::mutex _mutex;
  int _sampleRate;
  int _maxVoices;
  std::vector<std::unique_ptr<AudioMixerGroup>> _groups;  // the game thread's; the audio thread reads none
  AudioMixerGroup* _master = nullptr;
  std::vector<Source> _sources;
  std::vector<std::uint32_t> _freeSlots;
  std::vector<std::uint32_t> _voices;  // scratch, reused by each mix
  std::uint64_t _startOrder = 0;
};

}  // namespace Engine
