/*
 * Checks the baked sound files: the tune's length, level and loop seam, and the click's shape.
 * Clips are loaded straight from the baked folder and their decoded samples examined. The last
 * test plays the click through an engine in a headless world and compares the captured mix with
 * the clip's length.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/audio_engine.h"
#include "tests/support/world_fixture.h"

namespace {

using Engine::AudioClip;

// The folder comes from a macro that the build must define.
const std::filesystem::path kBaked = MOXIA_BAKED_ASSETS;

/// Steps between neighbouring samples of one channel: across the loop's seam, and the largest of those
/// just before and after it. A click is a seam step far larger than its neighbours.
struct Steps {
  float seam = 0;
  float largestNearSeam = 0;
};

// Looks at 15 steps on each side of the seam, so the clip needs at least 16 frames.
Steps StepsOf(const AudioClip& clip, int channel) {
  const auto samples = clip.Samples();
  const std::size_t frames = clip.FrameCount();
  // Channels are interleaved: frame 3 of channel 1 in a stereo clip is sample 3 * 2 + 1 = 7.
  const auto at = [&](std::size_t frame) {
    return samples[frame * static_cast<std::size_t>(clip.Channels()) + static_cast<std::size_t>(channel)];
  };
  Steps steps;
  for (std::size_t f = 1; f < 16; ++f) {
    steps.largestNearSeam =
        std::max({steps.largestNearSeam, std::abs(at(f) - at(f - 1)), std::abs(at(frames - f) - at(frames - f - 1))});
  }
  // When the clip loops, its first frame follows its last.
  steps.seam = std::abs(at(0) - at(frames - 1));
  return steps;
}

TEST(BakedSound, TheTuneIsBakedFromItsTextToALoopOfItsBeatsWithoutAClick) {
  auto tune = AudioClip::Load(kBaked / "Audio/Music/Terraces.ogg");
  EXPECT_EQ(tune->Name(), "Terraces");
  EXPECT_EQ(tune->Channels(), 2);
  EXPECT_EQ(tune->SampleRate(), 48000);
  // 32 beats at 104 a minute, to the sample.
  EXPECT_EQ(tune->FrameCount(), 886154u);
  // 32 * 60 / 104 is about 18.4615 s, which at 48000 a second rounds to the 886154 frames above.
  EXPECT_NEAR(tune->Length(), 32 * 60.0f / 104, 0.0001f);

  const auto samples = tune->Samples();
  // Comparing by magnitude lets a deep trough count as the peak too.
  const float peak = std::abs(
      *std::max_element(samples.begin(), samples.end(), [](float a, float b) { return std::abs(a) < std::abs(b); }));
  // -1 dB is 10^(-1/20), about 0.891. Vorbis is lossy, so the decoded peak only comes near it.
  EXPECT_NEAR(peak, 0.89f, 0.05f) << "normalised to -1 dB";
  for (int channel = 0; channel < 2; ++channel) {
    SCOPED_TRACE(channel ? "right" : "left");
    const Steps steps = StepsOf(*tune, channel);
    // With silence at both ends, the seam check below would say nothing about a click.
    EXPECT_GT(steps.largestNearSeam, 0) << "the tune still sounds at its loop point";
    EXPECT_LT(steps.seam, 2 * steps.largestNearSeam);
  }
}

TEST(BakedSound, TheClickIsOneShortMonoStroke) {
  auto click = AudioClip::Load(kBaked / "Audio/Sound/Click.ogg");
  EXPECT_EQ(click->Name(), "Click");
  EXPECT_EQ(click->Channels(), 1);
  EXPECT_GT(click->Length(), 0.01f);
  EXPECT_LT(click->Length(), 0.3f);
  EXPECT_NEAR(std::abs(click->Samples().back()), 0, 0.01f) << "it fades out";
}

class BakedSoundInTheGame : public Testing::WorldFixture {};

TEST_F(BakedSoundInTheGame, TheClickPlaysInUiSoundAndEnds) {
  Engine::AudioEngineOptions options;
  options.output = Engine::AudioEngineOptions::Output::Buffer;
  options.capture = true;
  auto& audio = World().AddSystem<Engine::AudioEngine>(options);
  Engine::AudioSource click = audio.CreateSource();
  click.SetClip(AudioClip::Load(kBaked / "Audio/Sound/Click.ogg"));
  click.SetOutputGroup(audio.FindMixerGroup("Master/UI_Sound"));
  click.Play();
  EXPECT_TRUE(RunUntil([&] { return !click.IsPlaying(); }, 1));
  const auto& mixed = audio.Captured();
  EXPECT_GT(*std::max_element(mixed.begin(), mixed.end()), 0.3f);
  // Half the captured samples are frames, and frames over the rate are seconds. The run stops on a
  // whole frame, so the mix may last up to 1/60 s longer than the click.
  EXPECT_NEAR(static_cast<double>(mixed.size()) / 2 / audio.SampleRate(), click.Clip()->Length(), 1.0 / 60 + 1e-3);
}

}  // namespace
