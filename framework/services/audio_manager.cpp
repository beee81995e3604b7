/*
 * Builds the audio groups and their agents from the configured list, and controls sounds by id.
 * Initialize has to run before a sound is played, since it finds the resource manager and fills
 * _groups. PlayAudio hands out an id and starts a routine that gets the clip and passes it to the
 * group; later calls ask the groups in turn for the agent that carries the id.
 */
#include "framework/services/audio_manager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/audio/audio_engine.h"
#include "engine/scene/entity.h"
#include "engine/scene/world.h"
#include "framework/core/z_log.h"
#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/resource_manager.h"

namespace Zorvek::Runtime::Managers {

std::shared_ptr<PlayAudioInfo> PlayAudioInfo::Create(int audioID, std::shared_ptr<Managers::AudioGroup> audioGroup,
                                                     std::shared_ptr<PlayAudioParams> params) {
  auto info = Core::ReferencePool::Acquire<PlayAudioInfo>();
  info->AudioID = audioID;
  info->AudioGroup = std::move(audioGroup);
  info->Params = std::move(params);
  return info;
}

// Lets go of the group and parameters, so that an info waiting for reuse does not keep them alive.
void PlayAudioInfo::Clear() {
  AudioID = 0;
  AudioGroup = nullptr;
  Params = nullptr;
}

void AudioManager::Initialize() {
  _resourceManager = Core::ZorvekManagerFactory::Require<ResourceManager>("AudioManager");
  // A root set beforehand is kept; one has to exist before the groups are added, as their entities
  // are made under it.
  if (!instanceRoot) {
    Engine::Entity& root = GetEntity().CreateChild("Audio Instances");
    root.SetLocalPosition({0, 0, 0});
    instanceRoot = Engine::Ref<Engine::Entity>(&root);
  }
  for (const auto& [path, volume] : mixerVolumes) {
    if (Engine::AudioMixerGroup* mixerGroup = FindMixerGroup(path)) {
      mixerGroup->SetVolume(volume);
    } else {
      Core::ZLog::InternalWarning("Mixer group {0} not found.", path);
    }
  }
  for (const AudioGroupConfig& config : audioGroups) {
    if (!AddAudioGroup(config)) Core::ZLog::InternalWarning("Add audio group {0} failed.", config.name);
  }
}

Engine::AudioMixerGroup* AudioManager::FindMixerGroup(const std::string& path) const {
  auto* engine = GetWorld().GetSystem<Engine::AudioEngine>();
  return engine ? engine->FindMixerGroup(path) : nullptr;
}

bool AudioManager::AddAudioGroup(const AudioGroupConfig& config) {
  // An empty name counts as blank too, since all_of is true for no characters; the unsigned char
  // parameter keeps isspace defined for bytes above 127.
  const bool blank =
      std::all_of(config.name.begin(), config.name.end(), [](unsigned char c) { return std::isspace(c) != 0; });
  if (blank || _groups.contains(config.name)) return false;
  Engine::Entity& object = instanceRoot->CreateChild("Audio Group " + config.name);
  object.SetLocalScale({1, 1, 1});
  auto& component = object.AddComponent<AudioGroupComponent>();
  if (audioMixer) {
    // A group named Music looks for Master/Music and falls back to Master; if that is not found
    // either, its mixer group is null.
    Engine::AudioMixerGroup* mixerGroup = FindMixerGroup("Master/" + config.name);
    component.SetAudioMixerGroup(mixerGroup ? mixerGroup : FindMixerGroup("Master"));
  }
  auto group = std::make_shared<AudioGroup>(config.name, component);
  group->SetMute(config.mute);
  // Set before the agents are made, because each one takes its starting volume from the group.
  group->SetVolume(config.volume);
  _groups.insert({config.name, group});
  for (int index = 0; index < config.agentCount; ++index) AddAudioAgent(*group, component, index);
  return true;
}

void AudioManager::AddAudioAgent(AudioGroup& group, AudioGroupComponent& groupComponent, int index) {
  Engine::Entity& object =
      groupComponent.GetEntity().CreateChild(fmt::format("Audio Agent {0} {1}", group.Name(), index));
  object.SetLocalScale({1, 1, 1});
  auto& component = object.AddComponent<AudioAgentComponent>();
  if (audioMixer) {
    // Agent 0 of Music tries Master/Music/0 first, then the group's mixer group.
    Engine::AudioMixerGroup* own = FindMixerGroup(fmt::format("Master/{0}/{1}", group.Name(), index));
    component.SetAudioMixerGroup(own ? own : groupComponent.AudioMixerGroup());
  }
  group.AddAudioAgentComponent(component);
}

AudioGroup* AudioManager::GetAudioGroup(std::string_view groupName) const {
  auto it = _groups.find(std::string(groupName));
  return it == _groups.end() ? nullptr : it->second.get();
}

int AudioManager::PlayAudio(std::string_view audioName, std::string_view groupName,
                            std::shared_ptr<PlayAudioParams> params) {
  const int audioID = ++_nextAudioID;
  auto it = _groups.find(std::string(groupName));
  if (it == _groups.end()) throw std::invalid_argument(fmt::format("audioGroup: no audio group {0}", groupName));
  // The routine can outlast this call, so it gets its own copy of the name and a shared hold on
  // the group.
  StartRoutine(LoadAudioSource(std::string(audioName), PlayAudioInfo::Create(audioID, it->second, std::move(params))));
  return audioID;
}

int AudioManager::PlayAudio(std::shared_ptr<const Engine::AudioClip> clip, std::string_view groupName,
                            std::shared_ptr<PlayAudioParams> params) {
  if (!clip) return 0;
  if (!params) params = std::make_shared<PlayAudioParams>();
  // This writes into the caller's params object; LoadAudioSource then takes the clip from there
  // and loads nothing by name.
  params->AudioClip = clip;
  return PlayAudio(clip->Name(), groupName, std::move(params));
}

Engine::Routine AudioManager::LoadAudioSource(std::string audioName, std::shared_ptr<PlayAudioInfo> playAudioInfo) {
  std::shared_ptr<const Engine::AudioClip> clip;
  if (playAudioInfo->Params && playAudioInfo->Params->AudioClip) {
    clip = playAudioInfo->Params->AudioClip;
  } else {
    try {
      clip = co_await _resourceManager->LoadAssetAsTask<Engine::AudioClip>(audioName);
    } catch (const std::exception& error) {
      // The caller already holds the id; it names no sound.
      Core::ZLog::ErrorFormat(Core::LogTag{"AudioManager"}, "Cannot load audio {0}: {1}", audioName, error.what());
    }
  }
  // After a failed load the clip is null: nothing plays, but the info still goes back to the pool.
  if (clip) playAudioInfo->AudioGroup->PlayAudio(playAudioInfo->AudioID, clip, playAudioInfo->Params);
  Core::ReferencePool::Release(std::move(playAudioInfo));
}

bool AudioManager::StopAudio(int audioID, float fadeOutSeconds) {
  // PlayAudio numbers the sounds of all groups from one counter, so the search ends at the first
  // hit; false means that no agent carries the id.
  for (auto& [name, group] : _groups) {
    if (group->StopAudio(audioID, fadeOutSeconds)) return true;
  }
  return false;
}

bool AudioManager::PauseAudio(int audioID, float fadeOutSeconds) {
  for (auto& [name, group] : _groups) {
    if (group->PauseAudio(audioID, fadeOutSeconds)) return true;
  }
  return false;
}

bool AudioManager::ResumeAudio(int audioID, float fadeInSeconds) {
  for (auto& [name, group] : _groups) {
    if (group->ResumeAudio(audioID, fadeInSeconds)) return true;
  }
  return false;
}

void AudioManager::StopAllAudio(float fadeOutSeconds) {
  for (auto& [name, group] : _groups) group->Stop(fadeOutSeconds);
}

void AudioManager::PauseAllAudio(float fadeOutSeconds) {
  for (auto& [name, group] : _groups) group->Pause(fadeOutSeconds);
}

// Brings back each paused agent, also one that was paused by its own id before PauseAllAudio.
void AudioManager::ResumeAllAudio(float fadeInSeconds) {
  for (auto& [name, group] : _groups) group->Resume(fadeInSeconds);
}

// Frees the groups with their agents, save a group that a loading routine still holds through its
// info.
void AudioManager::OnDestroy() { _groups.clear(); }

}  // namespace Zorvek::Runtime::Managers
