#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/content/fields.h"
#include "framework/core/reference_pool.h"

namespace Zorvek::Runtime::Managers {

class AudioGroup;

/// How one sound is played: where it starts, how loud, how it fades in and how it competes for an agent.
/// Callers make their own; playing by clip writes the clip into it.
struct PlayAudioParams {
  static void Describe(Engine::Fields<PlayAudioParams>& fields) {
    fields.Add("time", &PlayAudioParams::Time);
    fields.Add("mute", &PlayAudioParams::Mute);
    fields.Add("loop", &PlayAudioParams::Loop);
    fields.Add("priority", &PlayAudioParams::Priority);
    fields.Add("volume", &PlayAudioParams::Volume);
    fields.Add("fadeInSeconds", &PlayAudioParams::FadeInSeconds);
    fields.Add("pitch", &PlayAudioParams::Pitch);
    fields.Add("panStereo", &PlayAudioParams::PanStereo);
    fields.Add("spatialBlend", &PlayAudioParams::SpatialBlend);
    fields.Add("maxDistance", &PlayAudioParams::MaxDistance);
    fields.Add("dopplerLevel", &PlayAudioParams::DopplerLevel);
    fields.Add("necessary", &PlayAudioParams::Necessary);
    fields.Add("position", &PlayAudioParams::Position);
  }

  PlayAudioParams() = default;
  explicit PlayAudioParams(bool loop) : Loop(loop) {}

  /// Playback position in seconds, set before playing.
  float Time = 0;
  /// The sound's own mute, on top of its group's.
  bool Mute = false;
  bool Loop = false;
  /// Higher wins: a busy agent is taken only by a play of at least its priority.
  int Priority = 0;
  /// The sound's volume inside its group.
  float Volume = 1;
  /// 0 or less starts at the set volume at once.
  float FadeInSeconds = 0;
  float Pitch = 1;
  float PanStereo = 0;
  float SpatialBlend = 0;
  float MaxDistance = 100;
  float DopplerLevel = 1;
  /// When no agent qualifies, take the one of the lowest priority anyway.
  bool Necessary = false;
  /// When set, playing by address plays it instead of loading the address.
  std::shared_ptr<const Engine::AudioClip> AudioClip;
  glm::vec3 Position{0, 0, 0};
};

/// One group as the scene authors it: its name, its initial mute and volume and how many sounds it can
/// play at once.
struct AudioGroupConfig {
  static void Describe(Engine::Fields<AudioGroupConfig>& fields) {
    fields.Add("name", &AudioGroupConfig::name);
    fields.Add("mute", &AudioGroupConfig::mute);
    fields.Add("volume", &AudioGroupConfig::volume);
    fields.Add("agentCount", &AudioGroupConfig::agentCount);
  }

  std::string name;
  bool mute = false;
  float volume = 1;
  int agentCount = 1;
};

/// A play waiting for its clip to load, reused through the reference pool.
class PlayAudioInfo final : public Core::IReference {
 public:
  static std::shared_ptr<PlayAudioInfo> Create(int audioID, std::shared_ptr<AudioGroup> audioGroup,
                                               std::shared_ptr<PlayAudioParams> params);
  void Clear() override;

  int AudioID = 0;
  std::shared_ptr<AudioGroup> AudioGroup;
  std::shared_ptr<PlayAudioParams> Params;
};

}  // namespace Zorvek::Runtime::Managers
