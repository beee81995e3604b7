#pragma once

#include <limits>

#include "framework/core/zorvek_behaviour.h"

namespace Components {

/// The base of every pooled scene object. A spawner calls its four hooks: made (hidden), handed out
/// (shown, in use), given back (hidden, free) and released (destroyed). Derived objects may widen a hook
/// and call this one.
class SpawnableObject : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  /// The time stamp of an object that was never spawned: idle for ever.
  static constexpr double kNeverUpdated = std::numeric_limits<double>::lowest();

  /// True from spawn until despawn.
  bool Used() const { return _used; }
  void SetUsed(bool used) { _used = used; }
  /// Wall-clock Unix seconds (with their fraction) of the last spawn or despawn.
  double LastUpdatedAt() const { return _lastUpdatedAt; }
  void SetLastUpdatedAt(double unixTime) { _lastUpdatedAt = unixTime; }

  /// Made by the spawner: starts hidden.
  virtual void OnCreate();
  /// Handed out: in use, stamped, shown.
  virtual void OnSpawn();
  /// Given back: free, stamped, hidden.
  virtual void OnDespawn();
  /// Released by the pool: destroyed, with a warning when it was still in use; nothing when it is gone.
  virtual void OnRelease();

  /// Gives the object back to its pool.
  void Despawn() { OnDespawn(); }

 private:
  double Now() const;

  bool _used = false;
  double _lastUpdatedAt = kNeverUpdated;
};

}  // namespace Components
