#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "framework/core/type_name_pair.h"
#include "framework/services/object_base.h"

namespace Zorvek::Runtime::Core {
template <typename T>
class TypeNameRegistry;
}  // namespace Zorvek::Runtime::Core

namespace Zorvek::Runtime::Managers {

class ObjectPoolManager;

/// Picks, from the releasable entries, those to release: it may reorder and shrink `candidateObjects` and
/// fills `results` (emptied first by the pool). `expireTime` is the last use time at or before which an
/// entry has expired (ObjectBase::kMinimumTime: none has).
template <typename T>
using ReleaseObjectFilterCallback =
    std::function<void(std::vector<std::shared_ptr<T>>& candidateObjects, int toReleaseCount, double expireTime,
                       std::vector<std::shared_ptr<T>>& results)>;

/// What every object pool tells and does, whatever its entry class.
class ObjectPoolBase {
 public:
  explicit ObjectPoolBase(std::string name) : _name(std::move(name)) {}
  virtual ~ObjectPoolBase() = default;

  virtual const std::string& Name() const { return _name; }
  /// The entry class's full name, and "." and the name when there is one.
  virtual std::string FullName() const { return Core::TypeNamePair(ObjectType(), _name).ToString(); }

  virtual const std::type_info& ObjectType() const = 0;
  /// Registered targets.
  virtual int Count() const = 0;
  /// Entries not in use, not locked and allowed by their own flag.
  virtual int CanReleaseCount() const = 0;
  virtual bool AllowMultiSpawn() const = 0;
  /// Unscaled seconds between automatic release passes.
  virtual float AutoReleaseInterval() const = 0;
  virtual void SetAutoReleaseInterval(float seconds) = 0;
  virtual int Capacity() const = 0;
  /// Throws "Capacity is invalid." when negative; a new value runs a release pass.
  virtual void SetCapacity(int capacity) = 0;
  /// Seconds after its last use at which an unused entry expires.
  virtual float ExpireTime() const = 0;
  /// Throws "ExpireTime is invalid." when negative; a new value runs a release pass.
  virtual void SetExpireTime(float seconds) = 0;
  /// Pools of lower priority are released first by the manager's passes.
  virtual int Priority() const = 0;
  virtual void SetPriority(int priority) = 0;

  /// Releases what exceeds the capacity, and every expired entry.
  virtual void Release() = 0;
  virtual void Release(int toReleaseCount) = 0;
  /// Releases every releasable entry, whatever the count, capacity and expiry.
  virtual void ReleaseAllUnused() = 0;
  /// One snapshot per entry, grouped by name in the order names came, in registration order within one.
  virtual std::vector<ObjectInfo> GetAllObjectInfos() const = 0;

 private:
  friend class ObjectPoolManager;
  template <typename>
  friend class Core::TypeNameRegistry;
  /// Each frame, with the unscaled frame seconds.
  virtual void Update(float elapseSeconds) = 0;
  /// Releases every entry, in use or locked or not, with isShutdown true.
  virtual void Shutdown() = 0;

  std::string _name;
};

/// An object pool of entries of class T (derived from ObjectBase).
template <typename T>
class IObjectPool : public ObjectPoolBase {
 public:
  using ObjectPoolBase::ObjectPoolBase;
  using ObjectPoolBase::Release;
  using ObjectPoolBase::SetPriority;

  /// Adds an entry, spawned once already or not.
  virtual void Register(std::shared_ptr<T> obj, bool spawned) = 0;
  virtual bool CanSpawn(const std::string& name = {}) const = 0;
  /// The first entry under the name that may be spawned (not in use, unless the pool allows multiple
  /// spawns), spawned; null when there is none.
  virtual std::shared_ptr<T> Spawn(const std::string& name = {}) = 0;
  virtual void UnSpawn(const std::shared_ptr<T>& obj) = 0;
  virtual void UnSpawnTarget(const void* target, const std::type_info& type, const std::string& text) = 0;
  virtual void SetLocked(const std::shared_ptr<T>& obj, bool locked) = 0;
  virtual void SetLockedTarget(const void* target, const std::type_info& type, const std::string& text,
                               bool locked) = 0;
  virtual void SetPriority(const std::shared_ptr<T>& obj, int priority) = 0;
  virtual void SetPriorityTarget(const void* target, const std::type_info& type, const std::string& text,
                                 int priority) = 0;
  virtual bool ReleaseObject(const std::shared_ptr<T>& obj) = 0;
  virtual bool ReleaseObjectTarget(const void* target) = 0;
  virtual void Release(const ReleaseObjectFilterCallback<T>& releaseObjectFilterCallback) = 0;
  virtual void Release(int toReleaseCount, const ReleaseObjectFilterCallback<T>& releaseObjectFilterCallback) = 0;

  // The target forms, for a target as the caller holds it.
  template <typename U>
  void UnSpawn(const U* target) {
    if (!target) throw std::invalid_argument("Target is invalid.");
    UnSpawnTarget(target, typeid(*target), ObjectBase::TargetText(target));
  }
  template <typename U>
  void SetLocked(const U* target, bool locked) {
    if (!target) throw std::invalid_argument("Target is invalid.");
    SetLockedTarget(target, typeid(*target), ObjectBase::TargetText(target), locked);
  }
  template <typename U>
  void SetPriority(const U* target, int priority) {
    if (!target) throw std::invalid_argument("Target is invalid.");
    SetPriorityTarget(target, typeid(*target), ObjectBase::TargetText(target), priority);
  }
  template <typename U>
  bool ReleaseObject(const U* target) {
    if (!target) throw std::invalid_argument("Target is invalid.");
    return ReleaseObjectTarget(target);
  }
};

}  // namespace Zorvek::Runtime::Managers
