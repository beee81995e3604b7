/*
 * Drives the game's audio helpers against a real audio manager and preference store, with the
 * sound mixed into a buffer instead of a speaker. Build assembles the world, the managers and
 * three groups, and Restart does it again over the same data folder, which is how the tests see
 * what was really saved. The groups start as authored, and stored settings take effect once
 * InitializeSettings is called, so tests about saved settings call it after each start. Time moves
 * only by running frames, so fades and vibration pulses are checked at chosen moments.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/audio_clip_loader.h"
#include "engine/audio/audio_engine.h"
#include "engine/content/asset_catalogue.h"
#include "engine/platform/desktop_device.h"
#include "engine/platform/preference_store.h"
#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/audio_manager.h"
#include "framework/services/register_types.h"
#include "framework/services/resource_manager.h"
#include "framework/services/settings_manager.h"
#include "game/foundation/audio/audio_extensions.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"

namespace {

using Engine::LogType;
using Tools::AudioExtensions;
using Zorvek::Runtime::Managers::AudioGroup;
using Zorvek::Runtime::Managers::AudioManager;
using Zorvek::Runtime::Managers::PlayAudioParams;

// Makes a quiet mono sine of a known length: 5 seconds give 5 * 8000 = 40000 samples with a peak
// of 0.25. The exact length matters to the test that derives a pitch from it.
std::shared_ptr<const Engine::AudioClip> Tone(const std::string& name, float seconds) {
  constexpr int kRate = 8000;
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.25f * std::sin(0.3f * static_cast<float>(i));
  return Engine::AudioClip::FromSamples(name, kRate, 1, std::move(samples));
}

/// The game's audio on the desktop device, with its preference store in a folder of the test's own, the
/// real assets and the baked sounds.
class GameAudio : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    // Registered here and not in Build, because Restart runs Build a second time within one test.
    Zorvek::Runtime::Managers::RegisterTypes();
    Build();
  }
  void ConfigureWorld(Engine::WorldOptions& options) override {
    Engine::DesktopDeviceOptions device;
    // The folder belongs to the fixture and not to the world, so a device made for a later world
    // finds the preferences of the earlier one.
    device.dataFolder = folder / "data";
    options.device = std::make_unique<Engine::DesktopDevice>(std::move(device));
  }
  /// The program closed and started again over the same data folder.
  void Restart() {
    // Build replaces the engine and audio pointers, but agents or groups a test took before this
    // call belong to the old world and must not be used again.
    ResetWorld();
    Build();
  }

  void Build() {
    WorldSystems systems;
    systems.audio.emplace().output = Engine::AudioEngineOptions::Output::Buffer;
    // Capturing keeps the mixed samples, which the last test reads back to measure loudness.
    systems.audio->capture = true;
    systems.assetsRoot = Engine::AssetCatalogue::SourceRoot();
    systems.bakedSounds = std::filesystem::path(MOXIA_BAKED_ASSETS).parent_path();
    Assemble(std::move(systems));
    engine = World().GetSystem<Engine::AudioEngine>();
    Engine::Entity& managers = World().CreateEntity("Managers");
    managers.AddComponent<Zorvek::Runtime::Managers::SettingsManager>();
    managers.AddComponent<Zorvek::Runtime::Managers::ResourceManager>();
    audio = &managers.AddComponent<AudioManager>();
    // The groups begin unmuted at volume 1. The restart test relies on this to tell the authored
    // state from the restored one.
    audio->audioGroups = {{"Music", false, 1, 2}, {"Sound", false, 1, 4}, {"UI_Sound", false, 1, 2}};
    audio->Initialize();
  }

  // The name must be one of the groups set up in Build, since the result is dereferenced
  // unchecked.
  AudioGroup& Group(const char* name) { return *audio->GetAudioGroup(name); }
  Engine::PreferenceStore& Store() { return World().GetDevice().Preferences(); }
  /// The agent of a group that carries the id.
  const Zorvek::Runtime::Managers::AudioAgent* AgentOf(const char* group, int audioID) {
    // Gives null when no agent carries the id, so tests assert on the result where a sound may not
    // have started yet.
    for (int i = 0; i < Group(group).AgentCount(); ++i) {
      if (Group(group).Agent(i).AudioID() == audioID) return &Group(group).Agent(i);
    }
    return nullptr;
  }
  int Vibrations() {
    // The desktop device logs a line for each vibration. The count runs over the whole log, so
    // tests compare growing totals and not new pulses.
    return static_cast<int>(std::count_if(
        Logs().Lines().begin(), Logs().Lines().end(),
        [](const Testing::LogLine& line) { return line.text.find("device: vibrate") != std::string::npos; }));
  }

  Testing::TempFolder folder;
  Engine::AudioEngine* engine = nullptr;
  AudioManager* audio = nullptr;
};

TEST_F(GameAudio, AFirstStartUnmutesEveryGroupAtFullVolumeAndStoresOnlyTheVolumes) {
  AudioExtensions::InitializeSettings(*audio);
  for (const char* group : {"Music", "Sound", "UI_Sound"}) {
    SCOPED_TRACE(group);
    EXPECT_FALSE(AudioExtensions::IsMuted(*audio, group));
    EXPECT_EQ(AudioExtensions::GetVolume(*audio, group), 1);
  }
  RunFrames(1);
  EXPECT_EQ(Store().GetFloat("AUDIO_MUSIC_VOLUME"), 1);
  EXPECT_EQ(Store().GetFloat("AUDIO_SOUND_VOLUME"), 1);
  EXPECT_EQ(Store().GetFloat("AUDIO_UI_SOUND_VOLUME"), 1);
  // A group that is not muted is stored as the absence of its key, so a first start must not write
  // any of these.
  for (const char* key : {"AUDIO_MUSIC_MUTED", "AUDIO_SOUND_MUTED", "AUDIO_UI_SOUND_MUTED", "VIBRATE_MUTED"}) {
    EXPECT_FALSE(Store().HasKey(key)) << key;
  }
  EXPECT_FALSE(AudioExtensions::IsVibrateMuted(*audio));
}

TEST_F(GameAudio, ThePlayersMutesVolumesAndVibrationComeBackAfterARestart) {
  AudioExtensions::InitializeSettings(*audio);
  AudioExtensions::MuteMusic(*audio, true);
  AudioExtensions::SetSoundVolume(*audio, 0.3f);
  AudioExtensions::MuteUISound(*audio, true);
  // Zero is the awkward volume: it leaves no key behind, so after the restart this group comes
  // back at volume 1 but still muted.
  AudioExtensions::SetVolume(*audio, "UI_Sound", 0);
  AudioExtensions::MuteVibrate(*audio, true);
  EXPECT_EQ(AudioExtensions::GetMusicVolume(*audio), 1) << "muting keeps the volume";
  RunFrames(1);
  EXPECT_EQ(Store().GetInt("AUDIO_MUSIC_MUTED"), 1);
  EXPECT_EQ(Store().GetInt("AUDIO_UI_SOUND_MUTED"), 1);
  EXPECT_FLOAT_EQ(Store().GetFloat("AUDIO_SOUND_VOLUME"), 0.3f);
  EXPECT_FALSE(Store().HasKey("AUDIO_UI_SOUND_VOLUME")) << "a volume of 0 is stored as no key";
  EXPECT_EQ(Store().GetInt("VIBRATE_MUTED"), 1);

  Restart();
  EXPECT_FALSE(AudioExtensions::IsMusicMuted(*audio)) << "the groups are as authored until the settings apply";
  AudioExtensions::InitializeSettings(*audio);
  EXPECT_TRUE(AudioExtensions::IsMusicMuted(*audio));
  EXPECT_FALSE(AudioExtensions::IsSoundMuted(*audio));
  EXPECT_TRUE(AudioExtensions::IsUISoundMuted(*audio));
  EXPECT_EQ(AudioExtensions::GetMusicVolume(*audio), 1);
  EXPECT_FLOAT_EQ(AudioExtensions::GetSoundVolume(*audio), 0.3f);
  EXPECT_EQ(AudioExtensions::GetVolume(*audio, "UI_Sound"), 1) << "the absent volume comes back as 1";
  EXPECT_TRUE(AudioExtensions::IsVibrateMuted(*audio));
}

TEST_F(GameAudio, ASavedVolumeOutOfRangeIsClampedAndOneThatIsNoNumberPlaysAtTheDefault) {
  struct Case {
    const char* what;
    float stored;
    float plays;
    bool keptAside;
  };
  const Case cases[] = {
      {"above full", 7.5f, 1, false},
      {"below silence", -0.25f, 0, false},
      {"in range", 0.4f, 0.4f, false},
      {"not a number", std::nanf(""), 1, true},
      {"infinite", std::numeric_limits<float>::infinity(), 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This also removes the copy kept aside by the case before. Without it the infinite case would
    // find the one left by the case that is not a number.
    Store().DeleteAll();
    Store().SetFloat("AUDIO_SOUND_VOLUME", c.stored);
    // The value has to be on disk before Restart throws the world away.
    Store().Save();
    Restart();
    // Clamping 7.5 to 1 or -0.25 to 0 is silent. An error is expected just for the two values that
    // are not finite, and it must be announced before the settings are read.
    if (c.keptAside) ExpectLog(LogType::Error, "The setting AUDIO_SOUND_VOLUME cannot be read");
    AudioExtensions::InitializeSettings(*audio);
    EXPECT_FLOAT_EQ(AudioExtensions::GetSoundVolume(*audio), c.plays);
    EXPECT_EQ(Store().HasKey("AUDIO_SOUND_VOLUME.unreadable"), c.keptAside);
  }
}

TEST_F(GameAudio, UnmutingASilentGroupBringsItToHalfVolume) {
  AudioExtensions::InitializeSettings(*audio);
  AudioExtensions::MuteSound(*audio, true);
  // The volume is set to 0 while the group is muted, so that lifting the mute alone would still
  // leave it silent. That is the state in which unmuting raises the volume to 0.5.
  AudioExtensions::SetSoundVolume(*audio, 0);
  AudioExtensions::MuteSound(*audio, false);
  EXPECT_EQ(AudioExtensions::GetSoundVolume(*audio), 0.5f);
  EXPECT_FALSE(AudioExtensions::IsSoundMuted(*audio));
  RunFrames(1);
  EXPECT_EQ(Store().GetFloat("AUDIO_SOUND_VOLUME"), 0.5f);
  EXPECT_FALSE(Store().HasKey("AUDIO_SOUND_MUTED"));
}

TEST_F(GameAudio, ANewTrackFadesInWhileTheOldOneFadesOut) {
  AudioExtensions::InitializeSettings(*audio);
  const int first = AudioExtensions::PlayMusic(*audio, Tone("Dawn", 5));
  // Long enough for the first track's own fade-in to finish, so its volume starts from 1 when the
  // second track begins.
  RunSeconds(1.5);
  const int second = AudioExtensions::PlayMusic(*audio, Tone("Dusk", 5));
  EXPECT_EQ(AudioExtensions::MusicAudioID(), second);
  RunSeconds(0.5);
  const auto* old = AgentOf("Music", first);
  const auto* now = AgentOf("Music", second);
  ASSERT_TRUE(old && now);
  // Half a second into a fade of one second both tracks stand at half volume. The 0.6 seconds run
  // further down carry them past its end.
  EXPECT_NEAR(old->Volume(), 0.5f, 0.02f);
  EXPECT_NEAR(now->Volume(), 0.5f, 0.02f);
  EXPECT_TRUE(now->Loop());
  EXPECT_EQ(now->Priority(), 99);
  RunSeconds(0.6);
  EXPECT_FALSE(old->IsPlaying());
  EXPECT_EQ(now->Volume(), 1);

  AudioExtensions::StopMusic(*audio);
  // The id is cleared at once, while the track itself goes on fading and stops within the next 1.1
  // seconds.
  EXPECT_EQ(AudioExtensions::MusicAudioID(), 0);
  RunSeconds(1.1);
  EXPECT_FALSE(now->IsPlaying());
}

TEST_F(GameAudio, ASoundPlayedInTimeIsOnlyEverSpedUp) {
  struct Case {
    float target;
    float pitch;
  };
  const auto clip = Tone("Swing", 2);
  // The pitch is the clip's 2 seconds divided by the target, but not below 1. A target of 1 gives
  // 2 and 0.8 gives 2.5, while 3 would give 0.67 and stays at 1. Targets of 0 and -1 leave the
  // pitch at 1.
  for (const Case c : {Case{1, 2}, Case{0.8f, 2.5f}, Case{3, 1}, Case{2, 1}, Case{0, 1}, Case{-1, 1}}) {
    SCOPED_TRACE(c.target);
    const int id = AudioExtensions::PlaySoundInTime(*audio, clip, nullptr, c.target);
    ASSERT_NE(AgentOf("Sound", id), nullptr);
    EXPECT_FLOAT_EQ(AgentOf("Sound", id)->Pitch(), c.pitch);
    audio->StopAudio(id);
  }
  auto given = std::make_shared<PlayAudioParams>();
  // A pitch set by the caller wins, even below 1: a target of 1 second would otherwise have asked
  // for 2.
  given->Pitch = 0.5f;
  EXPECT_FLOAT_EQ(AgentOf("Sound", AudioExtensions::PlaySoundInTime(*audio, clip, given, 1))->Pitch(), 0.5f);
}

TEST_F(GameAudio, PausingTheGameFadesTheEffectsOutAndBackWhileTheMusicPlaysOn) {
  AudioExtensions::InitializeSettings(*audio);
  AudioExtensions::SetSoundVolume(*audio, 0.6f);
  // The tone lasts 1 second and the test runs longer, so it must loop; otherwise it could stop by
  // itself and the pause would prove nothing.
  auto looping = std::make_shared<PlayAudioParams>(true);
  looping->Volume = 0.5f;
  const int rain = AudioExtensions::PlaySound(*audio, Tone("Rain", 1), looping);
  const int music = AudioExtensions::PlayMusic(*audio, Tone("Theme", 1));
  RunSeconds(1.1);
  // Game time stands still from here to the end, so both the fade out and the fade back have to
  // run on unscaled time.
  World().Time().SetTimeScale(0);
  AudioExtensions::UpdateSoundGroupState(*audio, true);
  // Pausing twice must act like pausing once: the single resume below has to bring the sound back
  // at its full 0.3.
  AudioExtensions::UpdateSoundGroupState(*audio, true);
  RunSeconds(0.2);
  EXPECT_FALSE(AgentOf("Sound", rain)->IsPlaying());
  EXPECT_TRUE(AgentOf("Music", music)->IsPlaying());
  AudioExtensions::UpdateSoundGroupState(*audio, false);
  RunSeconds(0.2);
  EXPECT_TRUE(AgentOf("Sound", rain)->IsPlaying());
  EXPECT_FLOAT_EQ(AgentOf("Sound", rain)->Volume(), 0.3f) << "group 0.6 times the sound's own 0.5";
}

TEST_F(GameAudio, VibrationPulsesInGameTimeUnlessThePlayerSwitchedItOff) {
  AudioExtensions::Vibrate(*audio, 1);
  EXPECT_EQ(Vibrations(), 1);
  // The first of the three pulses comes at once, the others later. After 0.5 seconds of game time
  // there is still one, after 0.7 there are two and after 1.3 all three, which makes a total of 4
  // with the single pulse above.
  AudioExtensions::Vibrate(*audio, 3);
  EXPECT_EQ(Vibrations(), 2);
  RunSeconds(0.5);
  EXPECT_EQ(Vibrations(), 2);
  World().Time().SetTimeScale(0);
  RunSeconds(1);
  EXPECT_EQ(Vibrations(), 2) << "the pause between pulses stands still with the game";
  World().Time().SetTimeScale(1);
  RunSeconds(0.2);
  EXPECT_EQ(Vibrations(), 3);
  RunSeconds(0.6);
  EXPECT_EQ(Vibrations(), 4);
  RunSeconds(1);
  EXPECT_EQ(Vibrations(), 4);

  AudioExtensions::MuteVibrate(*audio, true);
  AudioExtensions::Vibrate(*audio, 1);
  AudioExtensions::Vibrate(*audio, 2);
  RunSeconds(1.5);
  EXPECT_EQ(Vibrations(), 4);
}

TEST_F(GameAudio, MusicWithAClickIsHeardNeitherSilentNorClipped) {
  AudioExtensions::InitializeSettings(*audio);
  auto& catalogue = *World().GetSystem<Engine::AssetCatalogue>();
  const auto click = catalogue.Get<Engine::AudioClip>("Assets/Audio/Sound/Click");
  const int music = AudioExtensions::PlayMusic(*audio, "Assets/Audio/Music/Terraces");
  // The music is asked for by address, so its clip may arrive some frames later, and the agent
  // carries the id only after that.
  ASSERT_TRUE(RunUntil([&] { return AgentOf("Music", music) != nullptr; }, 1));
  RunSeconds(1.5);
  // The fade-in is over by now, and dropping what was captured so far keeps its quiet start out of
  // the measurement.
  engine->ClearCaptured();
  AudioExtensions::PlayUISound(*audio, click);
  RunSeconds(0.5);
  AudioExtensions::PlayUISound(*audio, click);
  RunSeconds(1);

  const std::vector<float>& mixed = engine->Captured();
  // Besides showing that sound was captured, this keeps the division by the sample count below
  // from dividing by zero.
  ASSERT_GE(mixed.size(), static_cast<std::size_t>(2 * 48000));
  float peak = 0;
  double energy = 0;
  for (float sample : mixed) {
    peak = std::max(peak, std::abs(sample));
    energy += static_cast<double>(sample) * sample;
  }
  // The two measures catch opposite failures: the root mean square falls towards 0 when little is
  // heard, and the peak reaches full scale when music and clicks add up to too much.
  const double rms = std::sqrt(energy / static_cast<double>(mixed.size()));
  EXPECT_GT(rms, 0.02) << "not silent";
  EXPECT_LT(peak, 0.999f) << "not clipped";
}

}  // namespace
