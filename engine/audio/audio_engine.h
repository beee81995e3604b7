#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer_group.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/system.h"

namespace Engine {

class AudioMixer;

/// How the audio engine is made.
struct AudioEngineOptions {
  enum class Output {
    /// The sound card, unless SDL_AUDIODRIVER is "dummy" or no device opens: then a buffer.
    Automatic,
    /// The sound card; falls back to a buffer, with a warning, when no device opens.
    Device,
    /// No device: the frame loop mixes each frame's worth of sound into a buffer (headless runs, tests).
    Buffer,
  };
  Output output = Output::Automatic;
  int sampleRate = 48000;
  /// Sources heard at once; the least important of the rest go on silently.
  int maxVoices = 32;
  /// Keeps what a buffer output mixes, for tests to read (Captured).
  bool capture = false;
};

/// The game's sound: sources that play clips through the mixer groups "Master", "Master/Music",
/// "Master/Sound" and "Master/UI_Sound", mixed by our own code into SDL's audio device or, headless, into
/// a buffer on the frame loop. A frame system: add it to the world with World::AddSystem.
class AudioEngine final : public System {
 public:
  explicit AudioEngine(AudioEngineOptions options = {});
  ~AudioEngine() override;
  AudioEngine(const AudioEngine&) = delete;

  /// A new stopped source with no clip, playing through Master.
  AudioSource CreateSource();

  AudioMixerGroup& Master();
  /// The groups whose path is `path` ("Master/Sound"); none when no group has it.
  std::vector<AudioMixerGroup*> FindMixerGroups(std::string_view path) const;
  /// The first group with that path, or nullptr.
  AudioMixerGroup* FindMixerGroup(std::string_view path) const;
  AudioMixerGroup& AddMixerGroup(AudioMixerGroup& parent, std::string name);

  /// Whether sound goes to a device (else to a buffer on the frame loop).
  bool HasDevice() const { return _device != 0; }
  int SampleRate() const;
  /// Sources playing now.
  std::size_t PlayingCount() const;

  /// Mixes `out.size() / 2` interleaved stereo frames (out is overwritten). The device thread and the
  /// buffer output call it; tests and benchmarks may too.
  void Mix(std::span<float> out);
  /// Interleaved stereo samples mixed by the buffer output since the last ClearCaptured, when capturing.
  const std::vector<float>& Captured() const { return _captured; }
  void ClearCaptured() { _captured.clear(); }

  /// The buffer output mixes the frame's unscaled time, after everything that frame has played.
  void OnEndOfFrame(World& world) override;

 private:
  void OpenDevice(bool warnOnFailure);

  AudioEngineOptions _options;
  std::shared_ptr<AudioMixer> _mixer;
  unsigned _device = 0;
  double _pendingFrames = 0;
  std::vector<float> _scratch;
  std::vector<float> _captured;
};

}  // namespace Engine
