#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {

/// Thrown when a sound file cannot be read or decoded.
class AudioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A decoded sound: interleaved float samples (mono or stereo) at the file's own rate, shared by every
/// source that plays it and never changed after it is made.
class AudioClip final {
 public:
  /// Decodes an Ogg Vorbis file; the clip's name is the file's name without its extension.
  static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file);
  /// Decodes Ogg Vorbis bytes held in memory.
  static std::shared_ptr<const AudioClip> Decode(std::string name, std::span<const std::byte> ogg);
  /// A clip of samples made in code (tones in tests, generated effects). `channels` is 1 or 2.
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                      std::vector<float> interleaved);

  const std::string& Name() const { return _name; }
  /// Seconds.
  float Length() const {
    return _sampleRate > 0 ? static_cast<float>(static_cast<double>(FrameCount()) / _sampleRate) : 0;
  }
  int SampleRate() const { return _sampleRate; }
  int Channels() const { return _channels; }
  /// Samples per channel.
  std::size_t FrameCount() const { return _channels > 0 ? _samples.size() / static_cast<std::size_t>(_channels) : 0; }
  std::span<const float> Samples() const { return _samples; }

  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> interleaved);

 private:
  std::string _name;
  int _sampleRate;
  int _channels;
  std::vector<float> _samples;
};

}  // namespace Engine
