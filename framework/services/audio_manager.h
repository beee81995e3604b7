#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "framework/core/zorvek_manager.h"
#include "framework/services/audio_group.h"
#include "framework/services/play_audio_params.h"

namespace Zorvek::Runtime::Managers {

class ResourceManager;

/// The framework's audio service: named groups of pooled agents, built once by Initialize, that play clips
/// held or loaded by address and hand back an audio id to stop, pause or resume them by.
class AudioManager final : public Core::ZorvekManager {
 public:
  static void Describe(Engine::Fields<AudioManager>& fields) {
    fields.Add("instanceRoot", &AudioManager::instanceRoot);
    fields.Add("audioGroups", &AudioManager::audioGroups);
    fields.Add("audioMixer", &AudioManager::audioMixer);
    fields.Add("mixerVolumes", &AudioManager::mixerVolumes);
  }

  /// Builds the groups under the instance root. Throws when no ResourceManager is registered.
  void Initialize();

  /// Nullptr when no group has that name.
  AudioGroup* GetAudioGroup(std::string_view groupName) const;
  /// Plays the clip at `audioName` once it has loaded, or `params->AudioClip` at once when that is set.
  /// Throws std::invalid_argument for a group that is not built; the id is taken first.
  int PlayAudio(std::string_view audioName, std::string_view groupName,
                std::shared_ptr<PlayAudioParams> params = nullptr);
  /// Plays a clip the caller holds; 0, taking no id, when there is no clip. Writes the clip into `params`.
  int PlayAudio(std::shared_ptr<const Engine::AudioClip> clip, std::string_view groupName,
                std::shared_ptr<PlayAudioParams> params = nullptr);
  /// True when an agent carries the id.
  bool StopAudio(int audioID, float fadeOutSeconds = 0);
  bool PauseAudio(int audioID, float fadeOutSeconds = 0);
  bool ResumeAudio(int audioID, float fadeInSeconds = 0);
  void StopAllAudio(float fadeOutSeconds = 0);
  void PauseAllAudio(float fadeOutSeconds = 0);
  void ResumeAllAudio(float fadeInSeconds = 0);

  /// Parent of the group objects; "Audio Instances" under the manager when unset.
  Engine::Ref<Engine::Entity> instanceRoot;
  std::vector<AudioGroupConfig> audioGroups;
  /// Route the groups through the engine's mixer: a group plays through "Master/<name>" (else "Master"),
  /// an agent through "Master/<group>/<index>" when the mixer has one. Off, every agent plays through the
  /// master directly.
  bool audioMixer = true;
  /// Linear volumes of the mixer's groups by path, set by Initialize. The master sits 6 dB down so that
  /// a full-scale track and a full-scale effect add up without clipping.
  tsl::ordered_map<std::string, float> mixerVolumes{{"Master", 0.5f}};

 protected:
  void OnDestroy() override;

 private:
  bool AddAudioGroup(const AudioGroupConfig& config);
  void AddAudioAgent(AudioGroup& group, AudioGroupComponent& groupComponent, int index);
  Engine::Routine LoadAudioSource(std::string audioName, std::shared_ptr<PlayAudioInfo> playAudioInfo);
  Engine::AudioMixerGroup* FindMixerGroup(const std::string& path) const;

  tsl::ordered_map<std::string, std::shared_ptr<AudioGroup>> _groups;
  int _nextAudioID = 0;
  Engine::Ref<ResourceManager> _resourceManager;
};

}  // namespace Zorvek::Runtime::Managers
