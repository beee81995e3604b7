#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "framework/services/audio_agent_component.h"
#include "framework/services/play_audio_params.h"

namespace Zorvek::Runtime::Managers {

class AudioGroup;

/// One sound slot of a group: its component and source, the id of the sound last placed on it, and its
/// own mute and volume, which combine with the group's.
class AudioAgent final {
 public:
  AudioAgent(AudioGroup& group, AudioAgentComponent& component);

  Managers::AudioGroup& AudioGroup() const { return _audioGroup; }
  int AudioID() const { return _audioID; }
  void SetAudioID(int audioID) { _audioID = audioID; }

  void Play(float fadeInSeconds = 0) { Component().Play(fadeInSeconds); }
  void Stop(float fadeOutSeconds = 0) { Component().Stop(fadeOutSeconds); }
  void Pause(float fadeOutSeconds = 0) { Component().Pause(fadeOutSeconds); }
  /// Comes back at the group's volume times the sound's own, whatever changed while it was paused.
  void Resume(float fadeInSeconds = 0);
  void Reset() { Component().Reset(); }
  bool SetAudioAsset(std::shared_ptr<const Engine::AudioClip> clip) {
    return Component().SetAudioAsset(std::move(clip));
  }

  /// Source mute = own mute or the group's.
  void RefreshMute();
  /// Source volume = own volume × the group's.
  void RefreshVolume();
  bool MuteInGroup() const { return _muteInGroup; }
  void SetMuteInGroup(bool mute) {
    _muteInGroup = mute;
    RefreshMute();
  }
  float VolumeInGroup() const { return _volumeInGroup; }
  void SetVolumeInGroup(float volume) {
    _volumeInGroup = volume;
    RefreshVolume();
  }

  bool IsPlaying() const { return Component().IsPlaying(); }
  float Length() const { return Component().Length(); }
  float Time() const { return Component().Time(); }
  void SetTime(float seconds) { Component().SetTime(seconds); }
  bool Mute() const { return Component().Mute(); }
  bool Loop() const { return Component().Loop(); }
  void SetLoop(bool loop) { Component().SetLoop(loop); }
  int Priority() const { return Component().Priority(); }
  void SetPriority(int priority) { Component().SetPriority(priority); }
  float Volume() const { return Component().Volume(); }
  float Pitch() const { return Component().Pitch(); }
  void SetPitch(float pitch) { Component().SetPitch(pitch); }
  float PanStereo() const { return Component().PanStereo(); }
  void SetPanStereo(float pan) { Component().SetPanStereo(pan); }
  float SpatialBlend() const { return Component().SpatialBlend(); }
  void SetSpatialBlend(float blend) { Component().SetSpatialBlend(blend); }
  float MaxDistance() const { return Component().MaxDistance(); }
  void SetMaxDistance(float distance) { Component().SetMaxDistance(distance); }
  float DopplerLevel() const { return Component().DopplerLevel(); }
  void SetDopplerLevel(float level) { Component().SetDopplerLevel(level); }
  glm::vec3 Position() const;
  void SetPosition(glm::vec3 position);

  AudioAgentComponent& Component() const { return *_component; }

 private:
  Engine::Ref<AudioAgentComponent> _component;
  bool _muteInGroup = false;
  float _volumeInGroup = 1;
  Managers::AudioGroup& _audioGroup;
  int _audioID = 0;
};

/// A named set of agents that share a mute and a volume: plays each sound on a free agent, or on a busy
/// one of no higher priority.
class AudioGroup final {
 public:
  AudioGroup(std::string name, AudioGroupComponent& groupComponent);
  AudioGroup(const AudioGroup&) = delete;

  const std::string& Name() const { return _name; }
  AudioGroupComponent& GroupComponent() const { return *_audioGroupComponent; }
  int AgentCount() const { return static_cast<int>(_audioAgents.size()); }
  AudioAgent& Agent(int index) const { return *_audioAgents.at(static_cast<std::size_t>(index)); }

  bool Mute() const { return _mute; }
  void SetMute(bool mute);
  float Volume() const { return _volume; }
  void SetVolume(float volume);
  /// Sets every agent's pitch now; the next play sets its own.
  void SetPitch(float pitch);

  void AddAudioAgentComponent(AudioAgentComponent& component);
  /// Places the sound on an agent (see ChooseAgent); warns and plays nothing when none can take it.
  void PlayAudio(int audioID, std::shared_ptr<const Engine::AudioClip> audioClip,
                 std::shared_ptr<PlayAudioParams> params);
  bool StopAudio(int audioID, float fadeOutSeconds);
  bool PauseAudio(int audioID, float fadeOutSeconds);
  bool ResumeAudio(int audioID, float fadeInSeconds);
  void Stop(float fadeOutSeconds = 0);
  void Pause(float fadeOutSeconds);
  void Resume(float fadeInSeconds);

 private:
  /// The first agent not playing; else the lowest priority not above the request's (the first created
  /// among equals); else, for a necessary sound, the lowest priority of all; else none.
  AudioAgent* ChooseAgent(const PlayAudioParams& params) const;
  AudioAgent* FindAgent(int audioID) const;

  std::vector<std::unique_ptr<AudioAgent>> _audioAgents;
  bool _mute = false;
  float _volume = 1;
  std::string _name;
  Engine::Ref<AudioGroupComponent> _audioGroupComponent;
};

}  // namespace Zorvek::Runtime::Managers
