// The audio service's hot paths: a sound placed on a group whose agents are all busy (the choice by
// priority), and a frame with a group of effects fading and the mixer filling a frame's worth of sound.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/scene/world.h"
#include "framework/services/audio_manager.h"
#include "framework/services/register_types.h"
#include "framework/services/resource_manager.h"
#include "world_assembly.h"

namespace {

using namespace Zorvek::Runtime::Managers;

std::shared_ptr<const Engine::AudioClip> Tone() {
  std::vector<float> samples(48000);
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.25f * std::sin(0.05f * static_cast<float>(i));
  return Engine::AudioClip::FromSamples("Tone", 48000, 1, std::move(samples));
}

struct Stage {
  Stage() {
    auto options = Engine::WorldOptions::FixedStep();
    world = std::make_unique<Engine::World>(std::move(options));
    WorldSystems systems;
    systems.audio.emplace().output = Engine::AudioEngineOptions::Output::Buffer;
    AssembleWorld(*world, std::move(systems));
    auto& managers = world->CreateEntity("Managers");
    managers.AddComponent<ResourceManager>();
    audio = &managers.AddComponent<AudioManager>();
    audio->audioGroups = {{"Sound", false, 1, 8}};
    audio->Initialize();
  }
  std::unique_ptr<Engine::World> world;
  AudioManager* audio = nullptr;
};

void PlayOnABusyGroup(benchmark::State& state) {
  Stage stage;
  const auto clip = Tone();
  for (int i = 0; i < 8; ++i) {
    auto params = std::make_shared<PlayAudioParams>(true);
    params->Priority = i;
    stage.audio->PlayAudio(clip, "Sound", params);
  }
  auto params = std::make_shared<PlayAudioParams>(true);
  params->Priority = 10;
  int plays = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(stage.audio->PlayAudio(clip, "Sound", params));
    // The scheduler lets go of ended routines in the frame loop, as the game's frames do.
    if (++plays % 64 == 0) {
      state.PauseTiming();
      stage.world->Frame();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(PlayOnABusyGroup);

void FrameOfEightFadingSounds(benchmark::State& state) {
  Stage stage;
  const auto clip = Tone();
  for (int i = 0; i < 8; ++i) stage.audio->PlayAudio(clip, "Sound", std::make_shared<PlayAudioParams>(true));
  AudioGroup& group = *stage.audio->GetAudioGroup("Sound");
  int frame = 0;
  for (auto _ : state) {
    // Fade out and back in, half a second each way, over and over.
    if (frame % 30 == 0) {
      if ((frame / 30) % 2 == 0) {
        group.Pause(0.5f);
      } else {
        group.Resume(0.5f);
      }
    }
    stage.world->Frame();
    ++frame;
  }
}
BENCHMARK(FrameOfEightFadingSounds);

}  // namespace
