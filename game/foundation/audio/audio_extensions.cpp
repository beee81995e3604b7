/*
 * Plays music, sounds and interface sounds through named audio groups, and keeps the player's mute
 * and volume choices in the settings. A change goes to the live group and to the settings
 * together, under a key built from the group's name; InitializeSettings brings the saved values
 * back into the groups. Music is played one piece at a time, with its id kept in _musicAudioID for
 * StopMusic. Vibration has no group, so its mute lives in the settings alone and is read at each
 * request.
 */
#include "game/foundation/audio/audio_extensions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/platform/device.h"
#include "engine/scene/world.h"
#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/settings_manager.h"

namespace Tools {

namespace {

using Zorvek::Runtime::Managers::SettingsManager;

SettingsManager& Settings() {
  return *Zorvek::Runtime::Core::ZorvekManagerFactory::Require<SettingsManager>("AudioExtensions");
}

std::string KeyOf(const char* format, std::string_view groupName) {
  std::string upper(groupName);
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which a plain char can hold.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return fmt::format(fmt::runtime(format), upper);
}

}  // namespace

Zorvek::Runtime::Managers::AudioGroup& AudioExtensions::Group(AudioManager& manager, std::string_view groupName) {
  auto* group = manager.GetAudioGroup(groupName);
  // A wrong group name throws here, so the other methods can use the result without a null check.
  if (!group) throw std::invalid_argument(fmt::format("audioGroup: no audio group {0}", groupName));
  return *group;
}

void AudioExtensions::InitializeSettings(AudioManager& manager) {
  for (const char* group : {GroupMusic, GroupSound, GroupSoundUI}) {
    // Mute and SetVolume both write their value back to the settings, so a saved volume of 1.7 is
    // not only played as 1 but also saved as 1.
    Mute(manager, group, Settings().Get<bool>(KeyOf(AudioGroupMuted, group), false));
    // A saved volume outside 0-1 (a hand-edited or damaged save) plays as the nearest it can be.
    SetVolume(manager, group, std::clamp(Settings().Get<float>(KeyOf(AudioGroupVolume, group), 1.0f), 0.0f, 1.0f));
  }
  // The device's vibration needs no set-up: each call is one short pulse.
}

void AudioExtensions::Mute(AudioManager& manager, std::string_view groupName, bool mute) {
  auto& group = Group(manager, groupName);
  group.SetMute(mute);
  // Never unmute into silence.
  if (!mute && std::abs(group.Volume()) <= 0.0001f) SetVolume(manager, groupName, DefaultVolume);
  Settings().Set(KeyOf(AudioGroupMuted, groupName), mute);
}

bool AudioExtensions::IsMuted(AudioManager& manager, std::string_view groupName) {
  return Group(manager, groupName).Mute();
}

void AudioExtensions::SetVolume(AudioManager& manager, std::string_view groupName, float volume) {
  Group(manager, groupName).SetVolume(volume);
  Settings().Set(KeyOf(AudioGroupVolume, groupName), volume);
}

float AudioExtensions::GetVolume(AudioManager& manager, std::string_view groupName) {
  return Group(manager, groupName).Volume();
}

bool AudioExtensions::IsVibrateMuted(AudioManager&) { return Settings().Get<bool>(VibrateMuted, false); }

void AudioExtensions::MuteVibrate(AudioManager&, bool mute) { Settings().Set(VibrateMuted, mute); }

// Builds a new object on each call, so changing one piece's parameters does not touch another's.
AudioExtensions::Params AudioExtensions::MusicParams() {
  auto params = std::make_shared<PlayAudioParams>();
  params->Priority = 99;
  params->Loop = true;
  params->Volume = 1;
  params->FadeInSeconds = FadeVolumeDuration;
  params->SpatialBlend = 0;
  return params;
}

int AudioExtensions::PlayMusic(AudioManager& manager, std::string_view audioName, Params params) {
  // The group is stopped before the new piece starts; the other way round, the new piece would be
  // faded out with the old. With the default parameters the old piece fades out while the new one
  // fades in, over the same duration. A caller's own parameters replace the defaults entirely,
  // looping included.
  Group(manager, GroupMusic).Stop(FadeVolumeDuration);
  _musicAudioID = manager.PlayAudio(audioName, GroupMusic, params ? std::move(params) : MusicParams());
  return _musicAudioID;
}

int AudioExtensions::PlayMusic(AudioManager& manager, Clip clip, Params params) {
  Group(manager, GroupMusic).Stop(FadeVolumeDuration);
  _musicAudioID = manager.PlayAudio(std::move(clip), GroupMusic, params ? std::move(params) : MusicParams());
  return _musicAudioID;
}

void AudioExtensions::StopMusic(AudioManager& manager) {
  // An id of 0 stands for no music. Setting it back to 0 below makes a second StopMusic do
  // nothing.
  if (_musicAudioID == 0) return;
  manager.StopAudio(_musicAudioID, FadeVolumeDuration);
  _musicAudioID = 0;
}

int AudioExtensions::PlaySound(AudioManager& manager, std::string_view audioName, Params params) {
  return manager.PlayAudio(audioName, GroupSound, std::move(params));
}

int AudioExtensions::PlaySound(AudioManager& manager, Clip clip, Params params) {
  return manager.PlayAudio(std::move(clip), GroupSound, std::move(params));
}

int AudioExtensions::PlayUISound(AudioManager& manager, Clip clip, Params params) {
  return manager.PlayAudio(std::move(clip), GroupSoundUI, std::move(params));
}

int AudioExtensions::PlaySoundInTime(AudioManager& manager, Clip clip, Params params, float target) {
  // `target` matters only when the caller passes no parameters; given ones are used untouched.
  if (!params && clip) {
    params = std::make_shared<PlayAudioParams>();
    const float length = clip->Length();
    // Speeds a clip up to fit but does not slow it down: 3 s into a target of 2 s gives pitch 1.5,
    // while a target of 5 s, or of 0 or less, leaves pitch 1. The length is read before the clip
    // is moved away below.
    params->Pitch = target > 0 && target < length ? length / target : 1;
  }
  return manager.PlayAudio(std::move(clip), GroupSound, std::move(params));
}

void AudioExtensions::StopSound(AudioManager& manager, int audioID, float fadeoutDuration) {
  manager.StopAudio(audioID, fadeoutDuration);
}

void AudioExtensions::UpdateSoundGroupState(AudioManager& manager, bool isPause) {
  // Only the sound group is paused, so music and interface sounds play on. The short fade applies
  // both ways.
  auto& group = Group(manager, GroupSound);
  if (isPause) {
    group.Pause(0.1f);
  } else {
    group.Resume(0.1f);
  }
}

void AudioExtensions::Vibrate(AudioManager& manager, int count) {
  // The mute is checked once, before the first pulse; a series already under way runs to its end
  // even if vibration is muted meanwhile.
  if (IsVibrateMuted(manager)) return;
  if (count == 1) {
    manager.GetWorld().GetDevice().Vibrate();
    return;
  }
  // Several pulses need waits between them, hence a routine on the manager. A count of 0 or less
  // starts one that ends without a pulse.
  manager.StartRoutine(VibrateRepeatedly(Engine::Ref<AudioManager>(&manager), count));
}

Engine::Routine AudioExtensions::VibrateRepeatedly(Engine::Ref<AudioManager> manager, int count) {
  for (int i = 0; i < count; ++i) {
    manager->GetWorld().GetDevice().Vibrate();
    // Waits after each pulse, the last one included: a count of 3 pulses at 0, 0.6 and 1.2 s and
    // ends at about 1.8 s.
    co_await Engine::WaitSeconds(0.6);
  }
}

}  // namespace Tools
