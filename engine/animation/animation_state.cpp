/*
 * Plays one entry per track and turns passing time into notices. Update advances the entries and
 * queues events and completions; setting or clearing a track queues interrupts and ends; Drain
 * sends the queue to the listeners in order. Listeners may call back in, and what they queue goes
 * out from the drain already running. Posing is separate: either Apply, or Resample followed by
 * ApplySampled.
 */
#include "engine/animation/animation_state.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/animation/skeleton.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

constexpr unsigned Bit(EntryWait w) { return static_cast<unsigned>(w); }
// More passes than this in one update are skipped over without their events.
constexpr int kMaximumPassesPerUpdate = 64;

}  // namespace

const std::string& AnimationEntry::Name() const { return _state->animation->name; }

// Tests flags that stay set, so a wait begun after the moment has passed is over at once. A mask
// of several bits is met by any one of them, and a killed entry releases its waiters. The lambda
// shares the entry's state, which therefore outlives its track.
WaitAwaiter AnimationEntry::Wait(EntryWait what) const {
  std::shared_ptr<EntryState> state = _state;
  const unsigned mask = Bit(what);
  return Until([state, mask] { return !state || state->dead || (state->happened & mask) != 0; });
}

// A listener added without a subscriber lives as long as this object; one with a subscriber dies
// with it.
bool AnimationState::ListenerEntry::Alive() const {
  if (!call) return false;
  if (!owned) return true;
  auto alive = life.lock();
  return alive && *alive;
}

AnimationState::AnimationState() { _queue.reserve(16); }

AnimationState::~AnimationState() { Kill(); }

// The new entry is in its slot before Drain runs, so a listener told of the old one's interrupt
// already finds the new one through Current. Only the address of `animation` is kept, so the data
// must outlive the entry.
AnimationEntry AnimationState::SetAnimation(int track, const AnimationData& animation, bool loop) {
  if (track < 0) track = 0;
  if (track >= static_cast<int>(_tracks.size())) _tracks.resize(track + 1);
  if (_tracks[track]) EndEntry(_tracks[track], true);
  auto entry = std::make_shared<EntryState>();
  entry->animation = &animation;
  entry->track = track;
  entry->loop = loop;
  _tracks[track] = entry;
  _changed = true;
  Drain();
  return AnimationEntry(entry);
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(_tracks.size()) || !_tracks[track]) return;
  EndEntry(_tracks[track], false);
  _changed = true;
  Drain();
}

void AnimationState::ClearTracks() {
  for (auto& entry : _tracks) {
    if (entry) EndEntry(entry, false);
  }
  _changed = true;
  Drain();
}

AnimationEntry AnimationState::Current(int track) const {
  if (track < 0 || track >= static_cast<int>(_tracks.size())) return {};
  return AnimationEntry(_tracks[track]);
}

// Takes the track's slot itself and empties it; the queued notices keep the entry alive until they
// are sent. These flags are set at once, while Complete is flagged only on delivery.
void AnimationState::EndEntry(std::shared_ptr<EntryState>& entry, bool interrupted) {
  entry->ended = true;
  if (interrupted) {
    entry->happened |= Bit(EntryWait::Interrupt);
    _queue.push_back({entry, AnimationNotice::Kind::Interrupt, nullptr, 0});
  }
  entry->happened |= Bit(EntryWait::End);
  _queue.push_back({entry, AnimationNotice::Kind::End, nullptr, 0});
  entry.reset();
}

// The window leaves out its end unless `inclusive`: with updates covering 0 to 0.1 and 0.1 to 0.2,
// an event at 0.1 is queued once, by the second. The early break relies on the events being sorted
// by time. The queue keeps a pointer into `names`, which must stay valid until the drain.
void AnimationState::QueueEvents(const std::shared_ptr<EntryState>& entry, float from, float to, bool inclusive,
                                 const std::vector<std::string>& names) {
  for (const EventKey& key : entry->animation->events) {
    if (key.time < from) continue;
    if (inclusive ? key.time > to : key.time >= to) break;
    _queue.push_back({entry, AnimationNotice::Kind::Event, &names[key.event], key.time});
  }
}

void AnimationState::Advance(const std::shared_ptr<EntryState>& entry, double delta,
                             const std::vector<std::string>& names) {
  const double previous = entry->time;
  const double next = previous + delta * entry->timeScale;
  entry->time = next;
  const double duration = entry->animation->duration;
  if (!entry->loop) {
    if (entry->completions > 0) return;  // holds its last pose
    if (next >= duration) {
      QueueEvents(entry, static_cast<float>(previous), static_cast<float>(duration), true, names);
      _queue.push_back({entry, AnimationNotice::Kind::Complete, nullptr, static_cast<float>(duration)});
      ++entry->completions;
    } else {
      QueueEvents(entry, static_cast<float>(previous), static_cast<float>(next), false, names);
    }
    return;
  }
  // A loop of no length would complete a pass on every turn of the loop below.
  if (duration <= 0) return;
  // Passes are counted, not found by division, so a pass boundary is never crossed twice.
  double from = previous - entry->completions * duration;
  for (int pass = 0; pass < kMaximumPassesPerUpdate; ++pass) {
    // With a duration of 1, going from 0.9 to 1.2 queues the events from 0.9 through 1 and a
    // Complete, then starts a second pass from 0 and queues those before 0.2.
    const double passEnd = (entry->completions + 1) * duration;
    if (next < passEnd) {
      QueueEvents(entry, static_cast<float>(std::max(from, 0.0)),
                  static_cast<float>(next - entry->completions * duration), false, names);
      return;
    }
    QueueEvents(entry, static_cast<float>(std::max(from, 0.0)), static_cast<float>(duration), true, names);
    _queue.push_back({entry, AnimationNotice::Kind::Complete, nullptr, static_cast<float>(duration)});
    ++entry->completions;
    from = 0;
  }
  // Skipped over without their events; a count past what an int holds stops there.
  entry->completions = static_cast<int>(std::min(std::floor(next / duration), 1e9));
}

// Advance only queues, so no listener can change the tracks during this loop, and every track has
// moved before the first notice goes out.
void AnimationState::Update(double delta, const std::vector<std::string>& eventNames) {
  for (std::size_t i = 0; i < _tracks.size(); ++i) {
    if (_tracks[i]) Advance(_tracks[i], delta, eventNames);
  }
  Drain();
}

void AnimationState::Apply(Skeleton& skeleton) const {
  for (const auto& entry : _tracks) {
    if (entry) skeleton.Apply(*entry->animation, entry->time, entry->loop);
  }
}

// Stores each entry's sample time for ApplySampled and tells whether any differs from the last one
// stored. An emptied track does not count here; `_changed` records that.
bool AnimationState::Resample() {
  bool moved = false;
  for (const auto& entry : _tracks) {
    if (!entry) continue;
    const float sampled = Skeleton::SampleTime(*entry->animation, entry->time, entry->loop);
    // Bit for bit: a signed zero compares equal to zero.
    if (std::bit_cast<std::uint32_t>(sampled) != std::bit_cast<std::uint32_t>(entry->sampled)) moved = true;
    entry->sampled = sampled;
  }
  return moved;
}

void AnimationState::ApplySampled(Skeleton& skeleton) const {
  for (const auto& entry : _tracks) {
    if (entry) skeleton.ApplyAt(*entry->animation, entry->sampled);
  }
}

void AnimationState::Kill() {
  for (auto& entry : _tracks) {
    if (entry) entry->dead = true;
  }
  _tracks.clear();
  _changed = true;
  // Entries already replaced are no longer in a track and are reached only through the queue.
  // Emptying it also ends a drain in progress.
  for (Queued& q : _queue) q.entry->dead = true;
  _queue.clear();
}

void AnimationState::AddListener(const Object* subscriber, Listener listener) {
  ListenerEntry entry{std::make_shared<const Listener>(std::move(listener)), {}, subscriber != nullptr};
  if (subscriber) entry.life = subscriber->Life();
  _listeners.push_back(std::move(entry));
}

void AnimationState::Drain() {
  // Most frames send nothing; dead listeners wait for the next notice to be dropped.
  if (_queue.empty()) return;
  if (_draining) return;  // the outer drain sends what this call queued, in order
  _draining = true;
  for (std::size_t q = 0; q < _queue.size(); ++q) {
    // Copied, because a listener that queues more can reallocate the queue; the size is read again
    // on each turn for the same reason.
    const Queued queued = _queue[q];
    EntryState& state = *queued.entry;
    if (state.dead) continue;
    // An entry that was replaced or cleared sends only its interrupt and end.
    const bool closing = queued.kind == AnimationNotice::Kind::Interrupt || queued.kind == AnimationNotice::Kind::End;
    if (!closing && state.ended) continue;
    // Flagged here and not in Advance, so an entry replaced by an earlier listener in this drain
    // is not marked complete.
    if (queued.kind == AnimationNotice::Kind::Complete) state.happened |= Bit(EntryWait::Complete);
    const AnimationNotice notice{queued.kind, AnimationEntry(queued.entry), queued.event, queued.time};
    // Listeners added meanwhile wait for the next notice; dead ones are skipped and dropped below.
    const std::size_t count = _listeners.size();
    for (std::size_t i = 0; i < count && i < _listeners.size(); ++i) {
      if (!_listeners[i].Alive()) continue;
      // Held by a copy of its pointer: a listener may add listeners, which moves the list.
      const std::shared_ptr<const Listener> call = _listeners[i].call;
      // A standard exception from one listener is logged, and the rest still get the notice.
      try {
        (*call)(notice);
      } catch (const std::exception& e) {
        Log::Write(LogType::Exception, std::string("an animation listener: ") + e.what());
      }
    }
  }
  _queue.clear();
  // Dropped only after the loops, which walk the list by index.
  std::erase_if(_listeners, [](const ListenerEntry& l) { return !l.Alive(); });
  _draining = false;
}

}  // namespace Engine
