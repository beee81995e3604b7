#pragma once

#include <atomic>
#include <string>
#include <string_view>

namespace Engine {

/// A bus of the mixer ("Master", "Master/Music"...): its volume and mute apply to every source routed to
/// it and to the groups below it. The audio engine owns its groups for its whole life.
class AudioMixerGroup final {
 public:
  AudioMixerGroup(std::string name, AudioMixerGroup* parent)
      : _name(std::move(name)), _path(parent ? parent->Path() + "/" + _name : _name), _parent(parent) {}
  AudioMixerGroup(const AudioMixerGroup&) = delete;

  const std::string& Name() const { return _name; }
  /// The names from "Master" down, joined by "/".
  const std::string& Path() const { return _path; }
  AudioMixerGroup* Parent() const { return _parent; }

  /// Linear gain, 0 and up.
  float Volume() const { return _volume.load(std::memory_order_relaxed); }
  void SetVolume(float volume) { _volume.store(volume > 0 ? volume : 0, std::memory_order_relaxed); }
  bool Mute() const { return _mute.load(std::memory_order_relaxed); }
  void SetMute(bool mute) { _mute.store(mute, std::memory_order_relaxed); }

  /// The gain of this group and all above it; 0 when any of them is muted.
  float EffectiveGain() const {
    float gain = 1;
    for (const AudioMixerGroup* g = this; g; g = g->_parent) {
      if (g->Mute()) return 0;
      gain *= g->Volume();
    }
    return gain;
  }

 private:
  std::string _name;
  std::string _path;
  AudioMixerGroup* _parent;
  // Read by the audio thread while the game sets them.
  std::atomic<float> _volume{1};
  std::atomic<bool> _mute{false};
};

}  // namespace Engine
