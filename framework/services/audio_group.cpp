/*
 * Places sounds on the agents of one group and combines each agent's mute and volume with the
 * group's. PlayAudio picks an agent, writes the clip, id and parameters to it and starts it; stop,
 * pause and resume by id then look for the agent that carries that id. A change of mute or volume
 * on either side recomputes what the source gets.
 */
#include "framework/services/audio_group.h"

#include <algorithm>

#include "engine/scene/entity.h"
#include "framework/core/z_log.h"

namespace Zorvek::Runtime::Managers {

AudioAgent::AudioAgent(Managers::AudioGroup& group, AudioAgentComponent& component)
    : _component(&component), _audioGroup(group) {
  _volumeInGroup = 1;
  // Only the volume reaches the source here; the group's mute follows when RefreshMute next runs,
  // at the latest when a sound is placed.
  RefreshVolume();
  Component().SetPitch(1);
  Reset();
}

void AudioAgent::Resume(float fadeInSeconds) {
  if (!Component().IsPaused()) return;
  // The pause recorded an older volume: a sound at 0.5 whose group went from 1 to 0.8 meanwhile
  // comes back at 0.4.
  Component().SetVolumeWhenPaused(_volumeInGroup * _audioGroup.Volume());
  Component().Resume(fadeInSeconds);
}

void AudioAgent::RefreshMute() { Component().SetMute(_muteInGroup || _audioGroup.Mute()); }
void AudioAgent::RefreshVolume() { Component().SetVolume(_volumeInGroup * _audioGroup.Volume()); }

glm::vec3 AudioAgent::Position() const { return Component().GetEntity().Position(); }
void AudioAgent::SetPosition(glm::vec3 position) { Component().GetEntity().SetPosition(position); }

AudioGroup::AudioGroup(std::string name, AudioGroupComponent& groupComponent)
    : _name(std::move(name)), _audioGroupComponent(&groupComponent) {}

// Agents keep their own flag, so unmuting the group leaves a sound muted that was started with
// Mute set.
void AudioGroup::SetMute(bool mute) {
  _mute = mute;
  for (auto& agent : _audioAgents) agent->RefreshMute();
}

void AudioGroup::SetVolume(float volume) {
  _volume = volume;
  for (auto& agent : _audioAgents) agent->RefreshVolume();
}

void AudioGroup::SetPitch(float pitch) {
  for (auto& agent : _audioAgents) agent->SetPitch(pitch);
}

void AudioGroup::AddAudioAgentComponent(AudioAgentComponent& component) {
  // Each agent is allocated on its own, so pointers to it stay good when the vector grows.
  _audioAgents.push_back(std::make_unique<AudioAgent>(*this, component));
}

AudioAgent* AudioGroup::ChooseAgent(const PlayAudioParams& params) const {
  for (auto& agent : _audioAgents) {
    if (!agent->IsPlaying()) return agent.get();
  }
  std::vector<AudioAgent*> byPriority;
  for (auto& agent : _audioAgents) byPriority.push_back(agent.get());
  std::stable_sort(byPriority.begin(), byPriority.end(),
                   [](const AudioAgent* a, const AudioAgent* b) { return a->Priority() < b->Priority(); });
  // With busy agents at 3, 1 and 1, a request at 2 takes the second agent; one at 0 gets none, or
  // that same agent when it is necessary.
  for (AudioAgent* agent : byPriority) {
    if (agent->Priority() <= params.Priority) return agent;
  }
  if (params.Necessary && !byPriority.empty()) return byPriority.front();
  return nullptr;
}

void AudioGroup::PlayAudio(int audioID, std::shared_ptr<const Engine::AudioClip> audioClip,
                           std::shared_ptr<PlayAudioParams> params) {
  if (!params) params = std::make_shared<PlayAudioParams>();
  AudioAgent* agent = ChooseAgent(*params);
  if (!agent) {
    Core::ZLog::WarningFormat(Core::LogTag{"AudioGroup"}, "Not found audio agent: {0}",
                              audioClip ? audioClip->Name() : std::string());
    return;
  }
  // A busy agent that is taken is cut at once: its old sound gets no fade-out.
  agent->SetAudioAsset(std::move(audioClip));
  agent->SetAudioID(audioID);
  agent->SetTime(params->Time);
  agent->SetMuteInGroup(params->Mute);
  agent->SetLoop(params->Loop);
  agent->SetPriority(params->Priority);
  // Must come before Play, which reads the source's volume as the fade-in's target: 0.5 in a group
  // at 0.8 fades from 0 to 0.4.
  agent->SetVolumeInGroup(params->Volume);
  agent->SetPitch(params->Pitch);
  agent->SetPanStereo(params->PanStereo);
  agent->SetSpatialBlend(params->SpatialBlend);
  agent->SetMaxDistance(params->MaxDistance);
  agent->SetDopplerLevel(params->DopplerLevel);
  agent->SetPosition(params->Position);
  agent->Play(params->FadeInSeconds);
}

// An agent keeps its id after the sound ends, until another is placed on it, so a hit does not
// mean that the sound still plays.
AudioAgent* AudioGroup::FindAgent(int audioID) const {
  for (auto& agent : _audioAgents) {
    if (agent->AudioID() == audioID) return agent.get();
  }
  return nullptr;
}

bool AudioGroup::StopAudio(int audioID, float fadeOutSeconds) {
  AudioAgent* agent = FindAgent(audioID);
  if (agent) agent->Stop(fadeOutSeconds);
  return agent != nullptr;
}

bool AudioGroup::PauseAudio(int audioID, float fadeOutSeconds) {
  AudioAgent* agent = FindAgent(audioID);
  if (agent) agent->Pause(fadeOutSeconds);
  return agent != nullptr;
}

bool AudioGroup::ResumeAudio(int audioID, float fadeInSeconds) {
  AudioAgent* agent = FindAgent(audioID);
  if (agent) agent->Resume(fadeInSeconds);
  return agent != nullptr;
}

void AudioGroup::Stop(float fadeOutSeconds) {
  for (auto& agent : _audioAgents) agent->Stop(fadeOutSeconds);
}

void AudioGroup::Pause(float fadeOutSeconds) {
  for (auto& agent : _audioAgents) agent->Pause(fadeOutSeconds);
}

void AudioGroup::Resume(float fadeInSeconds) {
  for (auto& agent : _audioAgents) agent->Resume(fadeInSeconds);
}

}  // namespace Zorvek::Runtime::Managers
