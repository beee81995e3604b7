/*
 * A handle to a slot in the mixer, holding a weak link to the mixer, an index and a generation.
 * Every setting and playback call goes through With, which finds the slot under the mutex and
 * throws DeadReference when the engine or source is gone. The bool test and Destroy accept dead
 * handles quietly. Play, Pause and the rest only change the slot's state, and the next mix acts on
 * it. Setters keep numbers in the ranges the mixing loop relies on.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_mixer.h"
#include "engine/core/ref.h"

namespace Engine {

using State = AudioMixer::State;

namespace {

// NaN would reach the mixer's sample index; it counts as the setting's neutral value.
float Finite(float value, float neutral) { return std::isfinite(value) ? value : neutral; }

}  // namespace

// The locked pointer keeps the mixer alive while `f` runs, and being declared before the guard it
// is released after the mutex is unlocked. `f` must not call another method of a source of this
// engine, as the mutex is not recursive.
template <typename F>
auto AudioSource::With(F&& f) const {
  auto mixer = _mixer.lock();
  if (!mixer) throw DeadReference("an audio source of a destroyed audio engine was used");
  std::lock_guard lock(mixer->Mutex());
  AudioMixer::Source* source = mixer->Find(_index, _generation);
  if (!source) throw DeadReference("a destroyed audio source was used");
  return f(*source, *mixer);
}

AudioSource::operator bool() const {
  auto mixer = _mixer.lock();
  if (!mixer) return false;
  std::lock_guard lock(mixer->Mutex());
  return mixer->Find(_index, _generation) != nullptr;
}

void AudioSource::Destroy() {
  auto mixer = _mixer.lock();
  if (!mixer) return;
  std::lock_guard lock(mixer->Mutex());
  // The check makes a second Destroy harmless to the slot's next owner, whose generation differs.
  if (mixer->Find(_index, _generation)) mixer->FreeSource(_index);
}

std::shared_ptr<const AudioClip> AudioSource::Clip() const {
  // Returns a shared copy, so the clip outlives a later SetClip or Destroy.
  return With([](AudioMixer::Source& s, AudioMixer&) { return s.clip; });
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  With([&](AudioMixer::Source& s, AudioMixer&) {
    s.clip = std::move(clip);
    // The old position counts frames of the old clip and could lie past the end of the new one, so
    // playback stops and rewinds.
    s.state = State::Stopped;
    s.position = 0;
  });
}

void AudioSource::Play() {
  With([](AudioMixer::Source& s, AudioMixer& mixer) {
    // Playing again restarts the sound, while a paused source goes on from where it was and a
    // stopped one starts from its position, which SetTime may have moved.
    if (s.state == State::Playing) s.position = 0;
    s.state = s.clip ? State::Playing : State::Stopped;
    // Each Play takes a later place among sources of equal priority; UnPause keeps the old one.
    s.started = mixer.NextStartOrder();
  });
}

void AudioSource::Stop() {
  With([](AudioMixer::Source& s, AudioMixer&) {
    s.state = State::Stopped;
    s.position = 0;
  });
}

void AudioSource::Pause() {
  With([](AudioMixer::Source& s, AudioMixer&) {
    if (s.state == State::Playing) s.state = State::Paused;
  });
}

void AudioSource::UnPause() {
  With([](AudioMixer::Source& s, AudioMixer&) {
    if (s.state == State::Paused) s.state = State::Playing;
  });
}

bool AudioSource::IsPlaying() const {
  return With([](AudioMixer::Source& s, AudioMixer&) { return s.state == State::Playing; });
}

bool AudioSource::IsPaused() const {
  return With([](AudioMixer::Source& s, AudioMixer&) { return s.state == State::Paused; });
}

float AudioSource::Time() const {
  return With([](AudioMixer::Source& s, AudioMixer&) {
    // Position is in the clip's own frames, so pitch does not enter: frame 66150 at 44100 Hz is
    // 1.5 seconds.
    return s.clip ? static_cast<float>(s.position / s.clip->SampleRate()) : 0.0f;
  });
}

void AudioSource::SetTime(float seconds) {
  With([&](AudioMixer::Source& s, AudioMixer&) {
    if (!s.clip || s.clip->FrameCount() == 0) return;
    const double last = static_cast<double>(s.clip->FrameCount() - 1);
    // Stops at the last frame, since the mixer reads the sample at the position before testing for
    // the end. On a clip of 44100 frames at 44100 Hz, 2 seconds gives 44099. The state does not
    // change.
    s.position = std::clamp(static_cast<double>(Finite(seconds, 0)) * s.clip->SampleRate(), 0.0, last);
  });
}

bool AudioSource::Mute() const {
  return With([](AudioMixer::Source& s, AudioMixer&) { return s.mute; });
}
void AudioSource::SetMute(bool mute) {
  With([&](AudioMixer::Source& s, AudioMixer&) { s.mute = mute; });
}
bool AudioSource::Loop() const {
  return With([](AudioMixer::Source& s, AudioMixer&) { return s.loop; });
}
void AudioSource::SetLoop(bool loop) {
  With([&](AudioMixer::Source& s, AudioMixer&) { s.loop = loop; });
}
int AudioSource::Priority() const {
  return With([](AudioMixer::Source& s, AudioMixer&) { return s.priority; });
}
void AudioSource::SetPriority(int priority) {
  With([&](AudioMixer::Source& s, AudioMixer&) {
    s.priority = std::clamp(priority, kHighestPriority, kLowestPriority);
  });
}
float AudioSource::Volume() const {
  return With([](AudioMixer::Source& s, AudioMixer&) { return s.volume; });
}
void AudioSource::SetVolume(float volume) {
  // Finite comes first because clamp would let NaN through.
  With([&](AudioMixer::Source& s, AudioMixer&) { s.volume = std::clamp(Finite(volume, 0), 0.0f, 1.0f); });
}
float AudioSource::Pitch() const {
  return With([](AudioMixer::Source& s, AudioMixer&) { return s.pitch; });
}
void AudioSource::SetPitch(float pitch) {
  // Never negative, as the mixer only steps forward. At 0 the source stays in place and still
  // counts as playing.
  With([&](AudioMixer::Source& s, AudioMixer&) { s.pitch = std::clamp(Finite(pitch, 1), 0.0f, 3.0f); });
}
float AudioSource::PanStereo() const {
  return With([](AudioMixer::Source& s, AudioMixer&) { return s.pan; });
}
void AudioSource::SetPanStereo(float pan) {
  With([&](AudioMixer::Source& s, AudioMixer&) { s.pan = std::clamp(Finite(pan, 0), -1.0f, 1.0f); });
}
AudioMixerGroup* AudioSource::OutputGroup() const {
  return With([](AudioMixer::Source& s, AudioMixer&) { return s.output; });
}
void AudioSource::SetOutputGroup(AudioMixerGroup* group) {
  // The group is not owned and must outlive its use here; null plays through Master.
  With([&](AudioMixer::Source& s, AudioMixer&) { s.output = group; });
}

}  // namespace Engine
