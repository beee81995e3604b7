// How long a frame's save of the preference store takes, and how long mixing a device buffer takes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/audio_engine.h"
#include "engine/core/log.h"
#include "engine/platform/preference_store.h"

namespace {

std::filesystem::path MakeFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "moxia-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// A frame in which 20 keys changed: currencies, the energy clock, a JSON record, audio settings.
void SaveOfTwentyChangedKeys(benchmark::State& state) {
  const auto folder = MakeFolder();
  {
    auto store = Engine::PreferenceStore::OpenIn(folder);
    const std::string record(2000, 'j');  // about the size of the inventory's JSON
    for (int k = 0; k < 200; ++k) store->SetString(fmt::format("filler.{}", k), record);
    store->Save();
    std::int32_t n = 0;
    for (auto _ : state) {
      ++n;
      for (int k = 0; k < 8; ++k) store->SetInt(fmt::format("KEY_INT_{}", k), n + k);
      for (int k = 0; k < 6; ++k) store->SetFloat(fmt::format("AUDIO_{}_VOLUME", k), static_cast<float>(n) * 0.01f);
      for (int k = 0; k < 6; ++k) store->SetString(fmt::format("KEY_RECORD_{}", k), record.substr(0, 300 + (n % 7)));
      store->Save();
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(SaveOfTwentyChangedKeys)->Unit(benchmark::kMicrosecond);

// One device buffer of 1024 frames with 32 voices at other pitches and pans.
void MixThirtyTwoVoices(benchmark::State& state) {
  Engine::AudioEngineOptions options;
  options.output = Engine::AudioEngineOptions::Output::Buffer;
  Engine::AudioEngine audio(options);
  std::vector<float> tone(48000);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = std::sin(static_cast<float>(i) * 0.05f);
  auto clip = Engine::AudioClip::FromSamples("Tone", 44100, 1, tone);
  std::vector<Engine::AudioSource> sources;
  for (int v = 0; v < 32; ++v) {
    auto source = audio.CreateSource();
    source.SetClip(clip);
    source.SetLoop(true);
    source.SetPitch(0.5f + static_cast<float>(v) * 0.05f);
    source.SetPanStereo(static_cast<float>(v % 5) * 0.4f - 0.8f);
    source.SetOutputGroup(audio.FindMixerGroup("Master/Sound"));
    source.Play();
    sources.push_back(source);
  }
  std::vector<float> buffer(2048);
  for (auto _ : state) {
    audio.Mix(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(MixThirtyTwoVoices)->Unit(benchmark::kMicrosecond);

}  // namespace
