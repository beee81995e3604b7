#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/skeleton_data.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace Engine {

class Skeleton;

/// What an entry can be waited for; the values may be or-ed together.
enum class EntryWait : unsigned {
  Interrupt = 2,
  End = 4,
  Complete = 16,
};
constexpr EntryWait operator|(EntryWait a, EntryWait b) {
  return static_cast<EntryWait>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

/// The running state of one animation on a track, shared by its track and its handles.
struct EntryState {
  const AnimationData* animation = nullptr;
  int track = 0;
  bool loop = false;
  /// Seconds played, after the entry's own time scale.
  double time = 0;
  float timeScale = 1;
  /// Passes completed: once for a one-shot, once a loop for a looping one.
  int completions = 0;
  bool ended = false;
  /// Or-ed EntryWait values of what has happened.
  unsigned happened = 0;
  /// The skeleton is gone: every wait on the entry ends, and nothing more is sent.
  bool dead = false;
  /// Where the last pose sampled the animation (Skeleton::SampleTime of `time`).
  float sampled = 0;
};

/// A handle to an animation set on a track. It keeps no skeleton alive; once the entry is replaced, cleared
/// or its skeleton destroyed it reports itself ended. A routine can co_await its interrupt, end or
/// completion.
class AnimationEntry {
 public:
  AnimationEntry() = default;
  explicit AnimationEntry(std::shared_ptr<EntryState> state) : _state(std::move(state)) {}

  explicit operator bool() const { return _state != nullptr; }
  const std::string& Name() const;
  int Track() const { return _state->track; }
  bool Loop() const { return _state->loop; }
  float Duration() const { return _state->animation->duration; }
  double Time() const { return _state->time; }
  float TimeScale() const { return _state->timeScale; }
  void SetTimeScale(float scale) { _state->timeScale = scale; }
  bool IsComplete() const { return _state->completions > 0; }
  bool IsEnded() const { return _state->ended || _state->dead; }

  /// Resumes once any of the given things has happened to the entry, or its skeleton is gone.
  WaitAwaiter Wait(EntryWait what) const;
  WaitAwaiter WaitComplete() const { return Wait(EntryWait::Complete); }
  WaitAwaiter WaitEnd() const { return Wait(EntryWait::End); }
  WaitAwaiter WaitInterrupt() const { return Wait(EntryWait::Interrupt); }
  /// Interrupt, end or completion: what "until the animation ends" means for a one-shot.
  WaitAwaiter WaitDone() const { return Wait(EntryWait::Interrupt | EntryWait::End | EntryWait::Complete); }

  bool operator==(const AnimationEntry& other) const { return _state == other._state; }
  const std::shared_ptr<EntryState>& State() const { return _state; }

 private:
  std::shared_ptr<EntryState> _state;
};

/// What a skeleton sends its listeners about an entry.
struct AnimationNotice {
  enum class Kind : unsigned char { Event, Complete, Interrupt, End };
  Kind kind = Kind::Event;
  AnimationEntry entry;
  /// The event's name (Kind::Event), else nullptr.
  const std::string* event = nullptr;
  /// The event's time in its animation.
  float time = 0;
};

/// Plays animations on numbered tracks of one skeleton. Setting a track's animation interrupts and then
/// ends the one it replaces, which sends nothing after that; a one-shot completes once and holds its last
/// pose; each event key crossed by an update is sent once, in time order, before the completion of its
/// pass, however far one update goes. Notices go out at the end of the call that caused them, in order.
class AnimationState final {
 public:
  using Listener = std::function<void(const AnimationNotice&)>;

  AnimationState();
  AnimationState(const AnimationState&) = delete;
  ~AnimationState();

  /// Replaces the track's animation; the old entry's interrupt and end are sent before this returns.
  AnimationEntry SetAnimation(int track, const AnimationData& animation, bool loop);
  /// Ends the track's entry (end only: nothing replaced it).
  void ClearTrack(int track);
  void ClearTracks();
  /// The track's entry, or an empty handle.
  AnimationEntry Current(int track) const;
  int TrackCount() const { return static_cast<int>(_tracks.size()); }

  /// Advances every track by `delta` seconds (before each entry's own time scale) and sends what happened.
  void Update(double delta, const std::vector<std::string>& eventNames);
  /// The tracks over the pose, lowest first.
  void Apply(Skeleton& skeleton) const;
  /// Works out where each track samples its animation now; true when any of them moved since the last call.
  bool Resample();
  /// The tracks over the pose at the times the last Resample found, lowest first.
  void ApplySampled(Skeleton& skeleton) const;
  /// The skeleton is gone: every entry ends without a word, so that waits on them end.
  void Kill();

  /// A listener that ends with `subscriber` (or lives as long as the state when it is nullptr).
  void AddListener(const Object* subscriber, Listener listener);
  /// Hints to the memory: the list of tracks, then (once it is at hand) their entries.
  void PrefetchTracks() const { __builtin_prefetch(_tracks.data()); }
  void PrefetchEntries() const {
    for (const auto& entry : _tracks) __builtin_prefetch(entry.get());
  }
  /// Set whenever the tracks changed since the last call to TakeChanged.
  bool TakeChanged() { return std::exchange(_changed, false); }

 private:
  struct Queued {
    std::shared_ptr<EntryState> entry;
    AnimationNotice::Kind kind;
    const std::string* event;
    float time;
  };
  struct ListenerEntry {
    std::shared_ptr<const Listener> call;
    std::weak_ptr<bool> life;
    bool owned = false;
    bool Alive() const;
  };
  void QueueEvents(const std::shared_ptr<EntryState>& entry, float from, float to, bool inclusive,
                   const std::vector<std::string>& names);
  void Advance(const std::shared_ptr<EntryState>& entry, double delta, const std::vector<std::string>& names);
  void EndEntry(std::shared_ptr<EntryState>& entry, bool interrupted);
  void Drain();

  std::vector<std::shared_ptr<EntryState>> _tracks;
  std::vector<Queued> _queue;
  std::vector<ListenerEntry> _listeners;
  bool _draining = false;
  bool _changed = false;
};

}  // namespace Engine
