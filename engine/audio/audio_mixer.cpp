/*
 * Sums the playing sources into a stereo buffer, resampling each clip to the mixer's rate. Mix
 * gathers the playing slots, ranks them, renders those within the voice budget with MixSource and
 * only moves the others forward with Advance. Sources live in reusable slots named by index and
 * generation, so a handle to a freed slot stops matching. Mix takes the mutex itself, while
 * callers of the slot methods must already hold it.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioMixer::AudioMixer(int sampleRate, int maxVoices) : _sampleRate(sampleRate), _maxVoices(maxVoices) {
  _groups.push_back(std::make_unique<AudioMixerGroup>("Master", nullptr));
  _master = _groups.front().get();
  for (const char* name : {"Music", "Sound", "UI_Sound"}) AddGroup(*_master, name);
}

// Paths need not be unique, as AddGroup accepts a name its parent already has below it.
std::vector<AudioMixerGroup*> AudioMixer::FindGroups(std::string_view path) const {
  std::vector<AudioMixerGroup*> found;
  for (const auto& group : _groups) {
    if (group->Path() == path) found.push_back(group.get());
  }
  return found;
}

AudioMixerGroup& AudioMixer::AddGroup(AudioMixerGroup& parent, std::string name) {
  // Groups are held by pointer, so references to them stay valid when the vector grows.
  _groups.push_back(std::make_unique<AudioMixerGroup>(std::move(name), &parent));
  return *_groups.back();
}

AudioMixer::SourceId AudioMixer::NewSource() {
  std::uint32_t index;
  if (!_freeSlots.empty()) {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_sources.size());
    // Growing may move every Source, so a pointer from Find is good only while the mutex is held.
    _sources.emplace_back();
  }
  Source& source = _sources[index];
  const std::uint32_t generation = source.generation;
  // Resets a reused slot to the defaults but keeps its generation, which tells old handles from
  // the new one.
  source = Source{};
  source.generation = generation;
  source.used = true;
  return {index, generation};
}

void AudioMixer::FreeSource(std::uint32_t index) {
  Source& source = _sources[index];
  source.used = false;
  source.clip.reset();
  source.state = State::Stopped;
  // After this, a handle with index 3 and generation 0 no longer finds slot 3, now at generation
  // 1, even once it is in use again.
  ++source.generation;
  _freeSlots.push_back(index);
}

AudioMixer::Source* AudioMixer::Find(std::uint32_t index, std::uint32_t generation) {
  if (index >= _sources.size()) return nullptr;
  Source& source = _sources[index];
  return source.used && source.generation == generation ? &source : nullptr;
}

std::size_t AudioMixer::PlayingCount() const {
  return static_cast<std::size_t>(std::count_if(_sources.begin(), _sources.end(),
                                                [](const Source& s) { return s.used && s.state == State::Playing; }));
}

void AudioMixer::Mix(std::span<float> out) {
  std::lock_guard lock(_mutex);
  _voices.clear();
  for (std::uint32_t i = 0; i < _sources.size(); ++i) {
    const Source& s = _sources[i];
    if (s.used && s.state == State::Playing && s.clip) _voices.push_back(i);
  }
  if (_voices.empty()) return;
  // Past the voice budget the least important sources go on silently, so that they stay in time.
  std::sort(_voices.begin(), _voices.end(), [&](std::uint32_t a, std::uint32_t b) {
    const Source& sa = _sources[a];
    const Source& sb = _sources[b];
    // A lower number is more important, and among equals the earlier start wins. With two voices
    // and three sources of priority 128 started as 5, 6 and 7, the last goes silent. The index
    // settles any remaining tie.
    if (sa.priority != sb.priority) return sa.priority < sb.priority;
    return sa.started != sb.started ? sa.started < sb.started : a < b;
  });
  const std::size_t frames = out.size() / 2;
  for (std::size_t v = 0; v < _voices.size(); ++v) {
    Source& source = _sources[_voices[v]];
    if (v < static_cast<std::size_t>(_maxVoices)) {
      MixSource(source, out);
    } else {
      Advance(source, frames, source.pitch * source.clip->SampleRate() / static_cast<double>(_sampleRate));
    }
  }
  // Clamps after all voices are summed, since several loud ones together can pass full scale.
  for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

// Moves a source on without rendering it. At position 90 of 100, 10 frames at step 2 reach 110: a
// loop goes on from 10, and a single play stops and rewinds. The length test keeps fmod from
// dividing by zero on an empty clip.
void AudioMixer::Advance(Source& source, std::size_t frames, double step) {
  const double length = static_cast<double>(source.clip->FrameCount());
  source.position += step * static_cast<double>(frames);
  if (source.position < length) return;
  if (source.loop && length > 0) {
    source.position = std::fmod(source.position, length);
  } else {
    source.state = State::Stopped;
    source.position = 0;
  }
}

void AudioMixer::MixSource(Source& source, std::span<float> out) {
  const AudioClip& clip = *source.clip;
  const std::size_t length = clip.FrameCount();
  const std::size_t frames = out.size() / 2;
  // Clip frames per output frame: a 24000 Hz clip at pitch 1 in a 48000 Hz mixer steps by 0.5.
  const double step = source.pitch * clip.SampleRate() / static_cast<double>(_sampleRate);
  if (length == 0) {
    source.state = State::Stopped;
    source.position = 0;
    return;
  }
  const AudioMixerGroup& group = source.output ? *source.output : Master();
  const float gain = source.mute ? 0.0f : source.volume * group.EffectiveGain();
  // A silent source still moves on, so unmuting it later finds it in time.
  if (gain == 0) {
    Advance(source, frames, step);
    return;
  }
  // Pan only lowers the opposite side: 0.5 halves the left and leaves the right whole, and the
  // centre keeps both at full gain.
  const float left = gain * (source.pan > 0 ? 1 - source.pan : 1);
  const float right = gain * (source.pan < 0 ? 1 + source.pan : 1);
  const float* samples = clip.Samples().data();
  const bool stereo = clip.Channels() == 2;
  const double end = static_cast<double>(length);
  double position = source.position;

  for (std::size_t i = 0; i < frames; ++i) {
    // `position` is below `length` at the top of each pass, which keeps this index in range. The
    // fraction blends two neighbours: 2.25 takes three quarters of frame 2 and a quarter of frame
    // 3.
    const auto at = static_cast<std::size_t>(position);
    const auto t = static_cast<float>(position - static_cast<double>(at));
    // A loop reads across its seam into its start; a sound that ends holds its last sample.
    const std::size_t next = at + 1 < length ? at + 1 : (source.loop ? 0 : at);
    float l, r;
    if (stereo) {
      l = samples[2 * at] + (samples[2 * next] - samples[2 * at]) * t;
      r = samples[2 * at + 1] + (samples[2 * next + 1] - samples[2 * at + 1]) * t;
    } else {
      l = r = samples[at] + (samples[next] - samples[at]) * t;
    }
    out[2 * i] += l * left;
    out[2 * i + 1] += r * right;
    position += step;
    if (position >= end) {
      if (!source.loop) {
        source.state = State::Stopped;
        source.position = 0;
        return;
      }
      // A step can be longer than a short clip, so one subtraction is not enough: length 2,
      // position 1 and step 3 give 4, which fmod brings to 0.
      position = std::fmod(position, end);
    }
  }
  source.position = position;
}

}  // namespace Engine
