/*
 * Pools reusable entries: each registered entry is wrapped with a spawn count and found by name
 * for spawning, or by target address for returning, locking and releasing. The name table, the
 * target map and the order list hold the same wrappers and are changed together. Spawning and
 * unspawning move the count and the last-use time, which release passes read. A pass starts when
 * the pool outgrows its capacity, when capacity or expire time changes, or when the timer runs
 * out; a filter then chooses among the releasable entries. Shutdown skips these checks and
 * releases everything.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/multi_dictionary.h"
#include "framework/core/reference_pool.h"
#include "framework/core/type_name_pair.h"
#include "framework/services/object_base.h"
#include "framework/services/object_pool_base.h"

namespace Zorvek::Runtime::Managers {

/// The pool's wrapper around one entry: the entry and how often it is spawned now.
template <typename T>
class Object final : public Core::IReference {
 public:
  static std::shared_ptr<Object<T>> Create(std::shared_ptr<T> obj, bool spawned) {
    if (!obj) throw std::invalid_argument("Object is invalid.");
    std::shared_ptr<Object<T>> wrapper = Core::ReferencePool::Acquire<Object<T>>();
    wrapper->_object = std::move(obj);
    // An entry registered as spawned starts with one user, who must unspawn it before it can be
    // released.
    wrapper->_spawnCount = spawned ? 1 : 0;
    if (spawned) wrapper->_object->OnSpawn();
    return wrapper;
  }

  const std::string& Name() const { return _object->Name(); }
  bool Locked() const { return _object->Locked(); }
  void SetLocked(bool locked) { _object->SetLocked(locked); }
  int Priority() const { return _object->Priority(); }
  void SetPriority(int priority) { _object->SetPriority(priority); }
  bool CustomCanReleaseFlag() const { return _object->CustomCanReleaseFlag(); }
  double LastUseTime() const { return _object->LastUseTime(); }
  int SpawnCount() const { return _spawnCount; }
  bool IsInUse() const { return _spawnCount > 0; }
  // Each condition alone protects the entry: a current user, the lock, or the entry's own refusal.
  // Only Shutdown passes over them.
  bool IsReleasable() const { return !IsInUse() && !Locked() && CustomCanReleaseFlag(); }

  /// The entry, without spawning it.
  const std::shared_ptr<T>& Peek() const { return _object; }
  const std::shared_ptr<T>& Spawn() {
    // Counted before the hook runs, so a release pass started inside OnSpawn sees the entry as in
    // use.
    ++_spawnCount;
    _object->_lastUseTime = ObjectBase::Now();
    _object->OnSpawn();
    return _object;
  }
  /// Throws "Object '…' spawn count is less than 0." when it was not spawned, after the hook has run.
  void Unspawn() {
    // The count drops only after the hook, so a spawned entry still counts as in use during
    // OnUnSpawn and a release pass started there leaves it alone.
    _object->OnUnSpawn();
    _object->_lastUseTime = ObjectBase::Now();
    --_spawnCount;
    if (_spawnCount < 0) throw std::logic_error("Object '" + Name() + "' spawn count is less than 0.");
  }
  /// The entry frees its target and goes back to the reference pool.
  void Release(bool isShutdown) {
    _object->Release(isShutdown);
    // The wrapper gives up its entry here. Name, Locked and the other forwarding getters read
    // through that pointer, so they must not be called afterwards.
    Core::ReferencePool::Release(std::move(_object));
  }

  void Clear() override {
    _object = nullptr;
    _spawnCount = 0;
  }

 private:
  std::shared_ptr<T> _object;
  int _spawnCount = 0;
};

/// An object pool of entries of class T: made only by the ObjectPoolManager.
template <typename T>
class ObjectPool final : public IObjectPool<T> {
 public:
  using Wrapper = std::shared_ptr<Object<T>>;
  using Entries = std::vector<std::shared_ptr<T>>;
  using IObjectPool<T>::Release;
  using IObjectPool<T>::UnSpawn;
  using IObjectPool<T>::SetLocked;
  using IObjectPool<T>::SetPriority;
  using IObjectPool<T>::ReleaseObject;

  ObjectPool(std::string name, bool allowMultiSpawn, float autoReleaseInterval, int capacity, float expireTime,
             int priority)
      : IObjectPool<T>(std::move(name)), _allowMultiSpawn(allowMultiSpawn) {
    // Must come before the setters: SetCapacity and SetExpireTime run a release pass when the
    // value differs from the initial 0, and a pass throws on an empty filter.
    _defaultReleaseObjectFilterCallback = &ObjectPool::DefaultReleaseObjectFilterCallback;
    SetAutoReleaseInterval(autoReleaseInterval);
    SetCapacity(capacity);
    SetExpireTime(expireTime);
    SetPriority(priority);
    _autoReleaseTime = 0;
  }

  const std::type_info& ObjectType() const override { return typeid(T); }
  int Count() const override { return static_cast<int>(_objectMap.size()); }
  int CanReleaseCount() const override {
    return static_cast<int>(
        std::count_if(_order.begin(), _order.end(), [](const Wrapper& wrapper) { return wrapper->IsReleasable(); }));
  }
  bool AllowMultiSpawn() const override { return _allowMultiSpawn; }
  float AutoReleaseInterval() const override { return _autoReleaseInterval; }
  void SetAutoReleaseInterval(float seconds) override { _autoReleaseInterval = seconds; }
  int Capacity() const override { return _capacity; }
  void SetCapacity(int capacity) override {
    if (capacity < 0) throw std::invalid_argument("Capacity is invalid.");
    if (capacity == _capacity) return;
    _capacity = capacity;
    // Runs after raising the capacity too. The surplus is then zero or less, but expired entries
    // still go.
    Release();
  }
  float ExpireTime() const override { return _expireTime; }
  void SetExpireTime(float seconds) override {
    if (seconds < 0) throw std::invalid_argument("ExpireTime is invalid.");
    // Differences under 0.00001 seconds count as no change and start no pass; the old value stays.
    if (std::fabs(static_cast<double>(seconds) - static_cast<double>(_expireTime)) < 1e-5) return;
    _expireTime = seconds;
    Release();
  }
  int Priority() const override { return _priority; }
  void SetPriority(int priority) override { _priority = priority; }

  void Register(std::shared_ptr<T> obj, bool spawned) override {
    if (!obj) throw std::invalid_argument("Object is invalid.");
    // The target's address is the entry's identity in the pool, so two entries around the same
    // target can't both be registered.
    const void* target = obj->Target().get();
    // A target is registered once; refused before anything is added, so nothing is left half made.
    if (_objectMap.contains(target)) {
      throw std::invalid_argument("Target '" + obj->Name() + "' is already in object pool '" + KeyText() + "'.");
    }
    Wrapper wrapper = Object<T>::Create(std::move(obj), spawned);
    _objects.Add(wrapper->Name(), wrapper);
    _objectMap.emplace(target, wrapper);
    _order.push_back(wrapper);
    // The new entry takes part in this pass. With capacity 2 and a third entry registered
    // unspawned, one must go, and the newcomer is chosen if its priority is lowest; registering it
    // as spawned rules that out.
    if (Count() > _capacity) Release();
  }

  bool CanSpawn(const std::string& name) const override { return FindSpawnable(name) != nullptr; }
  std::shared_ptr<T> Spawn(const std::string& name) override {
    Wrapper wrapper = FindSpawnable(name);
    // The pool makes no entries itself: null means that the caller has to create one and register
    // it.
    return wrapper ? wrapper->Spawn() : nullptr;
  }

  void UnSpawn(const std::shared_ptr<T>& obj) override {
    if (!obj) throw std::invalid_argument("Object is invalid.");
    // The entry is looked up by its target, so it must still hold the one it was registered with.
    UnSpawnTarget(obj->Target().get(), obj->TargetType(), Describe(*obj));
  }
  void UnSpawnTarget(const void* target, const std::type_info& type, const std::string& text) override {
    Wrapper wrapper = Require(target, type, text);
    wrapper->Unspawn();
    // Surplus that could not go while in use is trimmed once its last user returns it. A
    // multi-spawned entry going from 2 users to 1 starts no pass.
    if (Count() > _capacity && !wrapper->IsInUse()) Release();
  }
  void SetLocked(const std::shared_ptr<T>& obj, bool locked) override {
    if (!obj) throw std::invalid_argument("Object is invalid.");
    SetLockedTarget(obj->Target().get(), obj->TargetType(), Describe(*obj), locked);
  }
  void SetLockedTarget(const void* target, const std::type_info& type, const std::string& text, bool locked) override {
    Require(target, type, text)->SetLocked(locked);
  }
  void SetPriority(const std::shared_ptr<T>& obj, int priority) override {
    if (!obj) throw std::invalid_argument("Object is invalid.");
    SetPriorityTarget(obj->Target().get(), obj->TargetType(), Describe(*obj), priority);
  }
  void SetPriorityTarget(const void* target, const std::type_info& type, const std::string& text,
                         int priority) override {
    Require(target, type, text)->SetPriority(priority);
  }

  bool ReleaseObject(const std::shared_ptr<T>& obj) override {
    if (!obj) throw std::invalid_argument("Object is invalid.");
    return ReleaseObjectTarget(obj->Target().get());
  }
  bool ReleaseObjectTarget(const void* target) override {
    if (!target) throw std::invalid_argument("Target is invalid.");
    auto found = _objectMap.find(target);
    // An unknown target is an ordinary false here, whereas unspawning or locking one throws.
    if (found == _objectMap.end() || !found->second->IsReleasable()) return false;
    // This copy keeps the wrapper alive while the three containers let go of it.
    Wrapper wrapper = found->second;
    // Taken out of every container before the release hook runs, so a hook that looks into the
    // pool no longer finds the entry. The name is read first because it lives in the entry that
    // Release gives away.
    _objects.Remove(wrapper->Name(), wrapper);
    _objectMap.erase(found);
    _order.erase(std::find(_order.begin(), _order.end(), wrapper));
    wrapper->Release(false);
    Core::ReferencePool::Release(std::move(wrapper));
    return true;
  }

  void Release() override { Release(Count() - _capacity, _defaultReleaseObjectFilterCallback); }
  void Release(int toReleaseCount) override { Release(toReleaseCount, _defaultReleaseObjectFilterCallback); }
  void Release(const ReleaseObjectFilterCallback<T>& filter) override { Release(Count() - _capacity, filter); }
  void Release(int toReleaseCount, const ReleaseObjectFilterCallback<T>& filter) override {
    if (!filter) throw std::invalid_argument("Release object filter callback is invalid.");
    // Below capacity the surplus is negative: 3 entries with capacity 5 give -2, treated as 0. The
    // filter still runs, since expiry does not depend on the surplus.
    if (toReleaseCount < 0) toReleaseCount = 0;
    // The cutoff is a moment, not a duration: at time 1000 with an expire time of 60, entries last
    // used at 940 or earlier have expired. An expire time of 0 makes each releasable entry
    // expired, while the largest float or infinity turns expiry off through kMinimumTime.
    const double expireTime = _expireTime < std::numeric_limits<float>::max()
                                  ? ObjectBase::Now() - static_cast<double>(_expireTime)
                                  : ObjectBase::kMinimumTime;
    // Any pass restarts the automatic countdown, including one started by hand or by a change of
    // capacity.
    _autoReleaseTime = 0;
    CollectReleasable();
    _cachedToReleaseObjects.clear();
    filter(_cachedCanReleaseObjects, toReleaseCount, expireTime, _cachedToReleaseObjects);
    if (_cachedToReleaseObjects.empty()) return;
    // A copy: a release hook may run another pass, which reuses the cached lists.
    const Entries chosen = _cachedToReleaseObjects;
    for (const auto& entry : chosen) {
      // ReleaseObject checks again, so an entry the filter picked although it is locked or in use
      // stays in the pool. Null picks are skipped because ReleaseObject would throw on them.
      if (entry) ReleaseObject(entry);
    }
  }

  void ReleaseAllUnused() override {
    _autoReleaseTime = 0;
    CollectReleasable();
    // Capacity, expiry and filter play no part: each releasable entry is taken, in registration
    // order.
    const Entries chosen = _cachedCanReleaseObjects;
    for (const auto& entry : chosen) ReleaseObject(entry);
  }

  std::vector<ObjectInfo> GetAllObjectInfos() const override {
    std::vector<ObjectInfo> infos;
    // Grouped by name, so the order can differ from the registration order.
    for (const auto& [name, range] : _objects) {
      for (const Wrapper& wrapper : range) {
        infos.emplace_back(wrapper->Name(), wrapper->Locked(), wrapper->CustomCanReleaseFlag(), wrapper->Priority(),
                           wrapper->LastUseTime(), wrapper->SpawnCount());
      }
    }
    return infos;
  }

 private:
  /// Expired entries first (walking from the last candidate), then by priority ascending and, among equal
  /// priorities, least recently used, as a partial selection of only as many as must go.
  static void DefaultReleaseObjectFilterCallback(Entries& candidates, int toReleaseCount, double expireTime,
                                                 Entries& results) {
    results.clear();
    if (expireTime > ObjectBase::kMinimumTime) {
      // Walking backwards keeps the indices still to be visited valid when an entry is erased.
      for (std::size_t i = candidates.size(); i-- > 0;) {
        if (candidates[i]->LastUseTime() <= expireTime) {
          results.push_back(candidates[i]);
          candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        }
      }
      // Expired entries count towards the quota and may exceed it: 3 expired with 1 to release
      // leaves -2, and the selection below does nothing.
      toReleaseCount -= static_cast<int>(results.size());
    }
    // Each round swaps the best remaining candidate into slot i. Take A (priority 0, used at 900),
    // B (1, 950) and C (0, 990) with cutoff 940 and a quota of 2: A has expired, which leaves 1; C
    // beats B on priority, so A and C go and B stays.
    for (int i = 0; i < toReleaseCount && i < static_cast<int>(candidates.size()); ++i) {
      for (std::size_t j = static_cast<std::size_t>(i) + 1; j < candidates.size(); ++j) {
        auto& a = candidates[static_cast<std::size_t>(i)];
        auto& b = candidates[j];
        if (b->Priority() < a->Priority() || (b->Priority() == a->Priority() && a->LastUseTime() > b->LastUseTime())) {
          std::swap(a, b);
        }
      }
      results.push_back(candidates[static_cast<std::size_t>(i)]);
    }
  }

  void Update(float elapseSeconds) override {
    _autoReleaseTime += elapseSeconds;
    // Release sets the timer to 0, so time beyond the interval is not carried over. An interval of
    // 0 runs a pass on each update.
    if (_autoReleaseTime >= _autoReleaseInterval) Release();
  }

  void Shutdown() override {
    // A copy: the entries' release hooks may reach back into the pool.
    std::vector<Wrapper> wrappers = std::move(_order);
    _order.clear();
    _objects.Clear();
    _objectMap.clear();
    _cachedCanReleaseObjects.clear();
    _cachedToReleaseObjects.clear();
    for (Wrapper& wrapper : wrappers) {
      // Nothing asks IsReleasable here: locked entries and those in use are released too, with the
      // shutdown flag telling them why.
      wrapper->Release(true);
      Core::ReferencePool::Release(std::move(wrapper));
    }
  }

  void CollectReleasable() {
    _cachedCanReleaseObjects.clear();
    for (const Wrapper& wrapper : _order) {
      // Peek leaves the spawn count and last-use time alone, so being considered for release does
      // not make an entry look recently used.
      if (wrapper->IsReleasable()) _cachedCanReleaseObjects.push_back(wrapper->Peek());
    }
  }

  Wrapper FindSpawnable(const std::string& name) const {
    typename Core::MultiDictionary<std::string, Wrapper>::Range range;
    if (!_objects.TryGetValue(name, range)) return nullptr;
    for (const Wrapper& wrapper : range) {
      // With multi-spawn the first entry under the name serves each request; otherwise the first
      // idle one does. A lock prevents release, not spawning.
      if (_allowMultiSpawn || !wrapper->IsInUse()) return wrapper;
    }
    return nullptr;
  }

  // The type and text serve only the error message; the address alone decides the match.
  Wrapper Require(const void* target, const std::type_info& type, const std::string& text) const {
    if (!target) throw std::invalid_argument("Target is invalid.");
    auto found = _objectMap.find(target);
    if (found == _objectMap.end()) {
      throw std::invalid_argument("Can not find target in object pool '" + KeyText() + "', target type is '" +
                                  Core::FullTypeName(type) + "', target value is '" + text + "'.");
    }
    return found->second;
  }

  static std::string Describe(const T& obj) { return Core::FullTypeName(obj.TargetType()); }
  // The base class depends on T, so Name is found only through this->.
  std::string KeyText() const { return Core::TypeNamePair(typeid(T), this->Name()).ToString(); }

  Core::MultiDictionary<std::string, Wrapper> _objects;
  /// Target to wrapper, for lookups; _order keeps the registration order that release passes walk.
  std::unordered_map<const void*, Wrapper> _objectMap;
  // Removal searches this list from the front, so releasing one entry takes time proportional to
  // the pool's size.
  std::vector<Wrapper> _order;
  ReleaseObjectFilterCallback<T> _defaultReleaseObjectFilterCallback;
  // Both lists are kept between passes to reuse their storage; the next pass clears them before
  // filling them.
  Entries _cachedCanReleaseObjects;
  Entries _cachedToReleaseObjects;
  int _capacity = 0;
  float _expireTime = 0;
  float _autoReleaseTime = 0;
  bool _allowMultiSpawn = false;
  float _autoReleaseInterval = 0;
  int _priority = 0;
};

}  // namespace Zorvek::Runtime::Managers
