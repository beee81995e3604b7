/*
 * Drives one mixer from either of two clocks: SDL's audio thread when a device is open, or the end
 * of each frame when none is. `_device` decides which, and 0 means the frame loop mixes. Both
 * paths go through Mix, which clears the output before the mixer adds voices to it. Calls that
 * touch source slots take the mixer's mutex, as the device thread may be mixing at that moment.
 */
#include "engine/audio/audio_engine.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/audio/audio_mixer.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

void MixForDevice(void* engine, Uint8* stream, int bytes) {
  // SDL counts bytes: 8192 bytes are 2048 floats, which Mix treats as 1024 stereo frames.
  auto span = std::span<float>(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
  static_cast<AudioEngine*>(engine)->Mix(span);
}

bool DummyDriverAsked() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  return driver && std::strcmp(driver, "dummy") == 0;
}

}  // namespace

AudioEngine::AudioEngine(AudioEngineOptions options)
    : _options(options),
      _mixer(std::make_shared<AudioMixer>(std::max(options.sampleRate, 8000), std::max(options.maxVoices, 1))) {
  switch (_options.output) {
    case AudioEngineOptions::Output::Automatic:
      // The dummy driver would drain a device in real time on its own thread, out of step with a frame
      // loop that runs faster than real time; the buffer output keeps step.
      if (!DummyDriverAsked()) OpenDevice(false);
      break;
    case AudioEngineOptions::Output::Device:
      OpenDevice(true);
      break;
    case AudioEngineOptions::Output::Buffer:
      break;
  }
}

// Closing the device ends its callback before the members go, so the audio thread cannot reach a
// destroyed mixer.
AudioEngine::~AudioEngine() {
  if (_device != 0) {
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

// Each failure leaves `_device` at 0, which makes OnEndOfFrame do the mixing.
void AudioEngine::OpenDevice(bool warnOnFailure) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (warnOnFailure) Log::Warning("audio: no audio device ({}); sound is mixed into a buffer", SDL_GetError());
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = _mixer->SampleRate();
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 2;
  wanted.samples = 1024;
  wanted.callback = MixForDevice;
  wanted.userdata = this;
  SDL_AudioSpec got{};
  // Only the rate may differ from what was asked. SDL converts format and channel count itself, so
  // the callback still gets stereo floats.
  _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (_device == 0) {
    if (warnOnFailure) Log::Warning("audio: no audio device ({}); sound is mixed into a buffer", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  if (got.freq != _mixer->SampleRate()) {
    // Nothing plays yet, so the mixer can still be remade at the device's rate.
    _mixer = std::make_shared<AudioMixer>(got.freq, std::max(_options.maxVoices, 1));
  }
  Log::Info("audio: device open at {} Hz", got.freq);
  // SDL opens devices paused. The callback starts only here, once `_mixer` is final.
  SDL_PauseAudioDevice(_device, 0);
}

AudioSource AudioEngine::CreateSource() {
  // A new slot may make the source array reallocate, which must not happen during a mix.
  std::lock_guard lock(_mixer->Mutex());
  const auto [index, generation] = _mixer->NewSource();
  return AudioSource(_mixer, index, generation);
}

AudioMixerGroup& AudioEngine::Master() { return _mixer->Master(); }

std::vector<AudioMixerGroup*> AudioEngine::FindMixerGroups(std::string_view path) const {
  return _mixer->FindGroups(path);
}

AudioMixerGroup* AudioEngine::FindMixerGroup(std::string_view path) const {
  auto found = _mixer->FindGroups(path);
  return found.empty() ? nullptr : found.front();
}

AudioMixerGroup& AudioEngine::AddMixerGroup(AudioMixerGroup& parent, std::string name) {
  return _mixer->AddGroup(parent, std::move(name));
}

int AudioEngine::SampleRate() const { return _mixer->SampleRate(); }

std::size_t AudioEngine::PlayingCount() const {
  std::lock_guard lock(_mixer->Mutex());
  return _mixer->PlayingCount();
}

void AudioEngine::Mix(std::span<float> out) {
  // The mixer adds to what the buffer holds and returns early when nothing plays, so stale samples
  // would otherwise be heard.
  std::fill(out.begin(), out.end(), 0.0f);
  _mixer->Mix(out);
}

void AudioEngine::OnEndOfFrame(World& world) {
  if (_device != 0) return;
  // Fractions of a frame carry over, so rounding does not make sound drift from the game's time:
  // at 44100 Hz a frame of 1/144 s is 306.25, so 306 are mixed and 0.25 waits.
  _pendingFrames += static_cast<double>(world.Time().UnscaledDeltaTime()) * _mixer->SampleRate();
  const auto frames = static_cast<std::size_t>(std::floor(_pendingFrames));
  if (frames == 0) return;
  _pendingFrames -= static_cast<double>(frames);
  // With no voice playing there is nothing to mix; a capture still takes the silence, to keep time.
  if (PlayingCount() == 0) {
    if (_options.capture) _captured.insert(_captured.end(), frames * 2, 0.0f);
    return;
  }
  _scratch.resize(frames * 2);
  Mix(_scratch);
  if (_options.capture) _captured.insert(_captured.end(), _scratch.begin(), _scratch.end());
}

}  // namespace Engine
