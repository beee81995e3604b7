#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/routines/routine.h"
#include "framework/services/audio_manager.h"

namespace Tools {

/// The game's use of the audio service: its three groups, the player's saved mutes and volumes, one
/// background track at a time, effects and interface sounds, and the device's vibration.
class AudioExtensions final {
 public:
  AudioExtensions() = delete;
  using AudioManager = Zorvek::Runtime::Managers::AudioManager;
  using PlayAudioParams = Zorvek::Runtime::Managers::PlayAudioParams;
  using Clip = std::shared_ptr<const Engine::AudioClip>;
  using Params = std::shared_ptr<PlayAudioParams>;

  static constexpr const char* GroupMusic = "Music";
  static constexpr const char* GroupSound = "Sound";
  static constexpr const char* GroupSoundUI = "UI_Sound";
  /// {0} is the group name in upper case.
  static constexpr const char* AudioGroupMuted = "AUDIO_{0}_MUTED";
  static constexpr const char* AudioGroupVolume = "AUDIO_{0}_VOLUME";
  static constexpr const char* AudioMusicMuted = "AUDIO_MUSIC_MUTED";
  static constexpr const char* AudioSoundMuted = "AUDIO_SOUND_MUTED";
  static constexpr const char* AudioUISoundMuted = "AUDIO_UI_SOUND_MUTED";
  static constexpr const char* AudioMusicVolume = "AUDIO_MUSIC_VOLUME";
  static constexpr const char* AudioSoundVolume = "AUDIO_SOUND_VOLUME";
  static constexpr const char* AudioUISoundVolume = "AUDIO_UI_SOUND_VOLUME";
  static constexpr const char* VibrateMuted = "VIBRATE_MUTED";
  static constexpr float DefaultVolume = 0.5f;
  static constexpr float FadeVolumeDuration = 1;

  /// Applies the saved mutes and volumes to the three groups; once, after the service built them.
  static void InitializeSettings(AudioManager& manager);

  /// Unmuting a silent group brings it up to DefaultVolume. Saved.
  static void Mute(AudioManager& manager, std::string_view groupName, bool mute);
  static void MuteMusic(AudioManager& manager, bool mute) { Mute(manager, GroupMusic, mute); }
  static void MuteSound(AudioManager& manager, bool mute) { Mute(manager, GroupSound, mute); }
  static void MuteUISound(AudioManager& manager, bool mute) { Mute(manager, GroupSoundUI, mute); }
  /// The group's live flag.
  static bool IsMuted(AudioManager& manager, std::string_view groupName);
  static bool IsMusicMuted(AudioManager& manager) { return IsMuted(manager, GroupMusic); }
  static bool IsSoundMuted(AudioManager& manager) { return IsMuted(manager, GroupSound); }
  static bool IsUISoundMuted(AudioManager& manager) { return IsMuted(manager, GroupSoundUI); }
  /// Saved.
  static void SetVolume(AudioManager& manager, std::string_view groupName, float volume);
  static void SetMusicVolume(AudioManager& manager, float volume) { SetVolume(manager, GroupMusic, volume); }
  static void SetSoundVolume(AudioManager& manager, float volume) { SetVolume(manager, GroupSound, volume); }
  static float GetVolume(AudioManager& manager, std::string_view groupName);
  static float GetMusicVolume(AudioManager& manager) { return GetVolume(manager, GroupMusic); }
  static float GetSoundVolume(AudioManager& manager) { return GetVolume(manager, GroupSound); }
  static bool IsVibrateMuted(AudioManager& manager);
  static void MuteVibrate(AudioManager& manager, bool mute);

  /// Fades the music out over a second and starts this track, looping, fading in over a second.
  static int PlayMusic(AudioManager& manager, std::string_view audioName, Params params = nullptr);
  static int PlayMusic(AudioManager& manager, Clip clip, Params params = nullptr);
  /// Fades out the track started last.
  static void StopMusic(AudioManager& manager);
  static int PlaySound(AudioManager& manager, std::string_view audioName, Params params = nullptr);
  static int PlaySound(AudioManager& manager, Clip clip, Params params = nullptr);
  static int PlayUISound(AudioManager& manager, Clip clip, Params params = nullptr);
  /// Speeds the sound up to last about `target` seconds; never slows it down.
  static int PlaySoundInTime(AudioManager& manager, Clip clip, Params params, float target);
  static void StopSound(AudioManager& manager, int audioID, float fadeoutDuration);
  /// Pauses (true) or resumes (false) the effects, with 0.1 s fades; music and interface sounds go on.
  static void UpdateSoundGroupState(AudioManager& manager, bool isPause);

  /// Vibrates `count` times, 0.6 s of game time apart, unless the player switched vibration off.
  static void Vibrate(AudioManager& manager, int count);

  /// The id of the track started last; 0 when none.
  static int MusicAudioID() { return _musicAudioID; }

 private:
  static Zorvek::Runtime::Managers::AudioGroup& Group(AudioManager& manager, std::string_view groupName);
  static Params MusicParams();
  static Engine::Routine VibrateRepeatedly(Engine::Ref<AudioManager> manager, int count);

  static inline int _musicAudioID = 0;
};

}  // namespace Tools
