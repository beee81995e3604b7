/*
 * Checks the audio engine by measuring the samples it mixes. The fixture adds an engine to a
 * headless world with a captured buffer as output; a test starts generated tones, runs frames
 * through Listen and compares loudness, length or pitch of one channel with worked values.
 * Captured samples are interleaved stereo, and Listen empties the capture first, so each stretch
 * is measured by itself. The last tests leave the world out: they check refused clips and build
 * engines on SDL's dummy and disk drivers.
 */
#include "engine/audio/audio_engine.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "tests/support/world_fixture.h"

namespace {

using Engine::AudioClip;
using Engine::AudioEngine;
using Engine::AudioSource;

constexpr int kRate = 48000;

// The length is cut to whole samples: 0.25 s gives 12000. The wave starts at phase zero, so its
// first sample is exactly 0.
std::shared_ptr<const AudioClip> Tone(float hertz, float seconds, float amplitude = 1.0f) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] =
        amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / kRate));
  }
  return AudioClip::FromSamples(fmt::format("Tone{}", hertz), kRate, 1, std::move(samples));
}

/// One channel of a stretch of the mix.
struct Channel {
  std::vector<float> samples;

  double Rms() const {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
  }
  // A tone's own zero samples are not counted, so the result can fall a little short of the tone's
  // length in samples.
  std::size_t Sounding() const {
    return static_cast<std::size_t>(std::count_if(samples.begin(), samples.end(), [](float s) { return s != 0; }));
  }
  /// Upward zero crossings a second.
  double Frequency() const {
    // A crossing needs a sample before it, so the start of a tone does not count. A quarter second
    // of 440 Hz has 110 cycles but 109 crossings, which gives 436 Hz; tolerances must leave room
    // for this. The channel must not be empty, as the count is divided by its length.
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) crossings += samples[i - 1] < 0 && samples[i] >= 0;
    return crossings * static_cast<double>(kRate) / static_cast<double>(samples.size());
  }
};

/// Runs the real world with the audio engine mixing into a buffer, headless, frame by frame.
class AudioEngineTest : public Testing::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    Engine::AudioEngineOptions options;
    options.output = Engine::AudioEngineOptions::Output::Buffer;
    options.capture = true;
    options.maxVoices = maxVoices;
    audio = &World().AddSystem<AudioEngine>(options);
  }

  AudioSource SoundOf(std::shared_ptr<const AudioClip> clip, std::string_view group = "Master/Sound") {
    AudioSource source = audio->CreateSource();
    source.SetClip(std::move(clip));
    source.SetOutputGroup(audio->FindMixerGroup(group));
    return source;
  }

  /// Runs `seconds` and returns what was mixed in that time, one channel (0 left, 1 right).
  Channel Listen(double seconds, int channel = 0) {
    audio->ClearCaptured();
    RunSeconds(seconds);
    Channel picked;
    const auto& mixed = audio->Captured();
    // Left and right samples alternate, so channel 1 takes the indices 1, 3, 5 and so on.
    for (std::size_t i = static_cast<std::size_t>(channel); i < mixed.size(); i += 2)
      picked.samples.push_back(mixed[i]);
    return picked;
  }

  int maxVoices = 32;
  AudioEngine* audio = nullptr;
};

// The RMS of a sine of amplitude 1 is 1 / sqrt(2). Gains multiply it, so a tone at 0.5 is expected
// at about 0.354.
constexpr double kFullSineRms = 0.70710678;

struct LevelCase {
  const char* name;
  float volume = 0.5f;
  float pan = 0;
  bool mute = false;
  float groupVolume = 1;
  bool groupMute = false;
  float masterVolume = 1;
  bool musicMute = false;  // another group's mute must not reach "Sound"
  // Expected gains against a full-scale sine. Source, group and master volumes multiply: 0.5 * 0.5
  // = 0.25. Pan only lowers the far side: at 0.5 to the right, left is 0.5 * (1 - 0.5) = 0.25 and
  // right stays at 0.5.
  double left;
  double right;
};

TEST_F(AudioEngineTest, A440HertzToneInSoundMixesToTheLevelOfItsVolumeGroupAndPan) {
  const std::vector<LevelCase> cases = {
      {.name = "volume 0.5", .left = 0.5, .right = 0.5},
      {.name = "group at half", .groupVolume = 0.5f, .left = 0.25, .right = 0.25},
      {.name = "master at half", .masterVolume = 0.5f, .left = 0.25, .right = 0.25},
      {.name = "source muted", .mute = true, .left = 0, .right = 0},
      {.name = "group muted", .groupMute = true, .left = 0, .right = 0},
      {.name = "music muted", .musicMute = true, .left = 0.5, .right = 0.5},
      {.name = "panned left", .pan = -1, .left = 0.5, .right = 0},
      {.name = "half right", .pan = 0.5f, .left = 0.25, .right = 0.5},
  };
  // Two seconds outlast the two half-second stretches of a case, so the source is still playing
  // when that is checked.
  auto tone = Tone(440, 2);
  for (const LevelCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Groups live on from case to case, so each case sets all of these, even to their defaults;
    // otherwise the mute of one case would silence the next.
    audio->FindMixerGroup("Master/Sound")->SetVolume(c.groupVolume);
    audio->FindMixerGroup("Master/Sound")->SetMute(c.groupMute);
    audio->FindMixerGroup("Master/Music")->SetMute(c.musicMute);
    audio->Master().SetVolume(c.masterVolume);
    AudioSource source = SoundOf(tone);
    source.SetVolume(c.volume);
    source.SetPanStereo(c.pan);
    source.SetMute(c.mute);
    source.Play();

    const Channel left = Listen(0.5, 0);
    // Listen returns one channel of a run, so the source goes back to its start and the right side
    // is measured over the same half second of the tone.
    source.SetTime(0);
    const Channel right = Listen(0.5, 1);
    EXPECT_NEAR(left.Rms(), c.left * kFullSineRms, 0.002);
    EXPECT_NEAR(right.Rms(), c.right * kFullSineRms, 0.002);
    EXPECT_TRUE(source.IsPlaying()) << "a muted source goes on playing";
    // A source left playing would add its level to the next case.
    source.Destroy();
  }
}

TEST_F(AudioEngineTest, PitchTwoPlaysAnOctaveUpInHalfTheTime) {
  for (float pitch : {1.0f, 2.0f}) {
    SCOPED_TRACE(fmt::format("pitch {}", pitch));
    AudioSource source = SoundOf(Tone(440, 1));
    source.SetPitch(pitch);
    source.Play();
    const Channel heard = Listen(1.5);
    // One second of tone fills 48000 samples at pitch 1 and 24000 at pitch 2; the rest of the 1.5
    // s is silence.
    EXPECT_NEAR(static_cast<double>(heard.Sounding()), kRate / pitch, 4);
    // Only the first 12000 samples are taken, as the tone fills them at either pitch. The silence
    // after its end would pull the measured frequency down.
    Channel start{{heard.samples.begin(), heard.samples.begin() + kRate / 4}};
    EXPECT_NEAR(start.Frequency(), 440 * pitch, 8);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0) << "a finished sound is back at its start";
    source.Destroy();
  }
}

// With no voice the mixer does no work, but the buffer still takes each frame's silence, so that a sound
// started later is heard from its frame.
TEST_F(AudioEngineTest, FramesWithNothingPlayingStillMixTheirSilenceInTime) {
  // Half a second gives about 24000 samples for the channel even with no source; the tolerance of
  // 2 allows for rounding.
  const Channel silence = Listen(0.5);
  EXPECT_NEAR(static_cast<double>(silence.samples.size()), 0.5 * kRate, 2);
  EXPECT_EQ(silence.Sounding(), 0u);
  AudioSource source = SoundOf(Tone(440, 0.25f));
  source.Play();
  const Channel tone = Listen(0.5);
  EXPECT_NEAR(static_cast<double>(tone.samples.size()), 0.5 * kRate, 2);
  // The tone takes 12000 of the 24000 samples, so both its start and its end lie inside the
  // stretch.
  EXPECT_NEAR(static_cast<double>(tone.Sounding()), 0.25 * kRate, 30);
}

TEST_F(AudioEngineTest, APausedSourceIsNotPlayingIsSilentAndGoesOnWhereItStopped) {
  AudioSource source = SoundOf(Tone(440, 1));
  source.Play();
  RunSeconds(0.25);
  source.Pause();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(source.IsPaused());
  const float pausedAt = source.Time();
  EXPECT_NEAR(pausedAt, 0.25f, 0.02f);
  EXPECT_EQ(Listen(0.5).Sounding(), 0u);
  // An exact comparison: the half second that passed during the pause must not move the position
  // at all.
  EXPECT_EQ(source.Time(), pausedAt);

  source.UnPause();
  EXPECT_TRUE(source.IsPlaying());
  const Channel rest = Listen(1);
  // Paused at about 0.25 s, the tone has some 36000 samples left. Listening for a full second
  // takes them in to the end, so a skipped or repeated part would show in the count.
  EXPECT_NEAR(static_cast<double>(rest.Sounding()), (1 - pausedAt) * kRate, 2);
}

TEST_F(AudioEngineTest, SeekingStartsPlayFromThatTimeAndStopGoesBackToTheStart) {
  AudioSource source = SoundOf(Tone(440, 1));
  source.SetTime(0.75f);
  source.Play();
  // A start at 0.75 s leaves a quarter second of the clip, 12000 samples, and the source then ends
  // within the half second listened to.
  EXPECT_NEAR(static_cast<double>(Listen(0.5).Sounding()), 0.25 * kRate, 2);

  // The sound has run out by now, so this Play starts it again from the beginning.
  source.Play();
  RunSeconds(0.2);
  source.Stop();
  EXPECT_EQ(source.Time(), 0);
  EXPECT_FALSE(source.IsPlaying());
  // A time past the end is accepted but held below the clip's length.
  source.SetTime(99);
  EXPECT_LT(source.Time(), 1.0f);
}

TEST_F(AudioEngineTest, ALoopingSourcePlaysOnAcrossItsEnd) {
  AudioSource source = SoundOf(Tone(440, 0.5f));
  source.SetLoop(true);
  source.Play();
  const Channel heard = Listen(2);
  EXPECT_TRUE(source.IsPlaying());
  // Two seconds hold four passes of the clip and 96000 samples. One in a hundred, 960, may be
  // zero, which covers the sine's own zeros but not a longer gap at the seams.
  EXPECT_GT(heard.Sounding(), heard.samples.size() * 99 / 100) << "no gap at the loop's seam";
  EXPECT_LT(source.Time(), 0.5f);
}

class OneVoiceTest : public AudioEngineTest {
 protected:
  // The limit is set in the constructor because SetUp of the base reads it when it creates the
  // engine; a later change would have no effect.
  OneVoiceTest() { maxVoices = 1; }
};

TEST_F(OneVoiceTest, TheMoreImportantSourceIsHeardAndTheOtherKeepsTime) {
  AudioSource background = SoundOf(Tone(220, 1));
  AudioSource alert = SoundOf(Tone(880, 0.5f));
  // A lower number is more important, so the alert at 10 takes the only voice from the background
  // at 200, although the background starts first.
  background.SetPriority(200);
  alert.SetPriority(10);
  background.Play();
  alert.Play();
  Channel first = Listen(0.25);
  EXPECT_NEAR(first.Frequency(), 880, 10);
  RunSeconds(0.25);
  // The alert lasts 0.5 s and has now had two stretches of 0.25 s. Its voice is free, and the
  // background becomes audible.
  EXPECT_FALSE(alert.IsPlaying());
  Channel after = Listen(0.25);
  EXPECT_NEAR(after.Frequency(), 220, 10);
  // 0.25 + 0.25 + 0.25 s have passed. The background counts the time in which it had no voice, so
  // it is heard from where it would have been.
  EXPECT_NEAR(background.Time(), 0.75f, 0.02f) << "the silent source kept time";
}

TEST_F(AudioEngineTest, MixerGroupsAreFoundByTheirPath) {
  for (const char* path : {"Master", "Master/Music", "Master/Sound", "Master/UI_Sound"}) {
    SCOPED_TRACE(path);
    auto found = audio->FindMixerGroups(path);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front()->Path(), path);
  }
  // A path must match in full: a last part alone, an unknown child, a trailing slash and an empty
  // text each find nothing.
  for (const char* path : {"Sound", "Master/Sound/0", "Master/", ""}) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(audio->FindMixerGroups(path).empty());
  }
  auto& voices = audio->AddMixerGroup(*audio->FindMixerGroup("Master/Sound"), "Voices");
  EXPECT_EQ(audio->FindMixerGroup("Master/Sound/Voices"), &voices);
}

TEST_F(AudioEngineTest, ADestroyedSourceOrOneOfAGoneEngineTestsFalseAndThrowsWhenUsed) {
  AudioSource source = audio->CreateSource();
  // Copies of an AudioSource refer to the same sound, so destroying it through one makes the other
  // test false as well.
  AudioSource copy = source;
  source.Destroy();
  EXPECT_FALSE(copy);
  EXPECT_THROW(copy.Play(), Engine::DeadReference);
  // The new source may take the place of the destroyed one, and the old handle must not come alive
  // again through it.
  AudioSource reused = audio->CreateSource();
  EXPECT_TRUE(reused);
  EXPECT_FALSE(copy) << "a reused slot is not the old source";

  AudioSource orphan;
  {
    // The block ends this engine's life while the handle outlives it, so the checks below meet a
    // source whose engine is gone.
    AudioEngine other(Engine::AudioEngineOptions{.output = Engine::AudioEngineOptions::Output::Buffer});
    orphan = other.CreateSource();
    EXPECT_TRUE(orphan);
  }
  EXPECT_FALSE(orphan);
  EXPECT_THROW(orphan.SetVolume(1), Engine::DeadReference);
}

// Values out of range go to the nearest bound: volume 4 to 1, pan -7 to -1, master volume -1 to 0.
// NaN has no nearest bound, and the pitch then reads 1.
TEST_F(AudioEngineTest, SettingsStayInTheirRanges) {
  AudioSource source = SoundOf(Tone(440, 1));
  source.SetVolume(4);
  EXPECT_EQ(source.Volume(), 1);
  source.SetPitch(std::nanf(""));
  EXPECT_EQ(source.Pitch(), 1);
  source.SetPanStereo(-7);
  EXPECT_EQ(source.PanStereo(), -1);
  source.SetPriority(1000);
  EXPECT_EQ(source.Priority(), AudioSource::kLowestPriority);
  audio->Master().SetVolume(-1);
  EXPECT_EQ(audio->Master().Volume(), 0);
}

TEST_F(AudioEngineTest, LoudSoundsTogetherAreClippedNotWrapped) {
  // The returned handles are dropped at once and the sounds still play, as a handle does not own
  // its source. Four equal tones add up beyond full scale, so the peaks must stop at exactly 1 and
  // -1.
  for (int i = 0; i < 4; ++i) SoundOf(Tone(440, 1)).Play();
  const Channel heard = Listen(0.25);
  const auto [low, high] = std::minmax_element(heard.samples.begin(), heard.samples.end());
  EXPECT_EQ(*high, 1.0f);
  EXPECT_EQ(*low, -1.0f);
}

// Three ways to fail: bytes that cannot be decoded, a file that does not exist, and a count of six
// channels.
TEST(AudioClipTest, BytesThatAreNoOggVorbisAreRefusedWithAnError) {
  const std::vector<std::byte> junk(4096, std::byte{0x5a});
  EXPECT_THROW(AudioClip::Decode("Junk", junk), Engine::AudioError);
  EXPECT_THROW(AudioClip::Load("/nonexistent/Missing.ogg"), Engine::AudioError);
  EXPECT_THROW(AudioClip::FromSamples("Surround", kRate, 6, {}), Engine::AudioError);
}

}  // namespace

namespace {

TEST(AudioDevice, UnderTheDummyDriverTheAutomaticOutputIsTheFrameLoopsBuffer) {
  // The driver has to be named before the engine is built. The variable stays set for the whole
  // process, so the next test names its own driver.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AudioEngine audio;
  EXPECT_FALSE(audio.HasDevice());
}

// SDL's "disk" driver is a real audio device that writes what it is given to a file, in real time.
TEST(AudioDevice, TheDeviceThreadMixesTheSourcesIntoTheCard) {
  Testing::LogCapture logs;
  const auto file = std::filesystem::temp_directory_path() / fmt::format("moxia-audio-{}.raw", getpid());
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    AudioEngine audio(Engine::AudioEngineOptions{.output = Engine::AudioEngineOptions::Output::Device});
    ASSERT_TRUE(audio.HasDevice());
    AudioSource source = audio.CreateSource();
    source.SetClip(Tone(440, 2));
    source.SetVolume(0.5f);
    source.SetLoop(true);
    source.Play();
    // The device pulls its samples in real time on its own thread, so the test waits on the clock
    // instead of running frames. The engine is destroyed at the end of this block, before the file
    // is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<float> written;
  float sample;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) written.push_back(sample);
  // The file is removed before the assertions, which may leave the test early.
  std::filesystem::remove(file);
  ASSERT_GT(written.size(), 4096u);
  // The device may have played silence before the source started.
  const auto sounding = std::find_if(written.begin(), written.end(), [](float s) { return s != 0; });
  ASSERT_GT(written.end() - sounding, 4096);
  Channel left;
  // Every second value belongs to one channel. Without pan both sides have the same level, so it
  // does not matter which side the first sounding value came from.
  for (auto it = sounding; it + 1 < written.end(); it += 2) left.samples.push_back(*it);
  EXPECT_NEAR(left.Rms(), 0.5 * kFullSineRms, 0.005);
  logs.Check();
}

}  // namespace
