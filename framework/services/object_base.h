#pragma once

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/ref.h"
#include "framework/core/reference_pool.h"
#include "framework/core/type_names.h"

namespace Zorvek::Runtime::Managers {

template <typename T>
class Object;

/// The base of every object-pool entry: it wraps one costly target (a scene object, a loaded asset) under
/// the name it is spawned by, with a lock, a priority and its last use. Entries are reference-pool objects:
/// make one with ReferencePool::Acquire, initialise it with its target and register it in a pool.
class ObjectBase : public Core::IReference {
 public:
  /// Before any use: the earliest time there is.
  static constexpr double kMinimumTime = std::numeric_limits<double>::lowest();

  const std::string& Name() const { return _name; }
  /// The pooled thing; shared with its owner, or (for a raw pointer or an engine object) only pointed at.
  const std::shared_ptr<void>& Target() const { return _target; }
  /// The target as a U; null when it is no U.
  template <typename U>
  U* TargetAs() const {
    return _targetType && *_targetType == typeid(U) ? static_cast<U*>(_target.get()) : nullptr;
  }
  /// The target's run-time type; void's before Initialize.
  const std::type_info& TargetType() const { return _targetType ? *_targetType : typeid(void); }
  bool Locked() const { return _locked; }
  void SetLocked(bool locked) { _locked = locked; }
  /// Lower priorities are released first.
  int Priority() const { return _priority; }
  void SetPriority(int priority) { _priority = priority; }
  /// Unix seconds (UTC, with their fraction) of the last initialise, spawn or unspawn.
  double LastUseTime() const { return _lastUseTime; }

  /// False keeps the entry from being released by the release passes.
  virtual bool CustomCanReleaseFlag() const { return true; }
  /// Back to the state of a new entry.
  void Clear() override;
  virtual void OnSpawn() {}
  virtual void OnUnSpawn() {}
  /// Frees the target; `isShutdown` is true when the whole pool shuts down.
  virtual void Release(bool isShutdown) = 0;

  /// Now, as pools count it: the wall clock of the object pool manager's world, else the machine's.
  static double Now();
  /// A target's text for messages: an entity's name, a component's log name, else its type's full name.
  template <typename U>
  static std::string TargetText(const U* target) {
    if constexpr (std::is_base_of_v<Engine::Object, U>) {
      return ObjectText(target);
    } else {
      return Core::FullTypeName(typeid(U));
    }
  }

 protected:
  template <typename U>
  void Initialize(std::shared_ptr<U> target) {
    Initialize(std::string(), std::move(target), false, 0);
  }
  template <typename U>
  void Initialize(std::string name, std::shared_ptr<U> target, bool locked = false, int priority = 0) {
    _name = std::move(name);
    if (!target) throw std::invalid_argument("Target '" + _name + "' is invalid.");
    const std::type_info* type = RuntimeType(target.get());
    Adopt(std::static_pointer_cast<void>(std::move(target)), type, locked, priority);
  }
  template <typename U>
  void Initialize(std::string name, std::shared_ptr<U> target, int priority) {
    Initialize(std::move(name), std::move(target), false, priority);
  }
  /// A target owned elsewhere (a scene object): the caller keeps it alive until the entry is released.
  template <typename U>
  void Initialize(std::string name, U* target, bool locked = false, int priority = 0) {
    _name = std::move(name);
    if (!target) throw std::invalid_argument("Target '" + _name + "' is invalid.");
    Adopt(std::shared_ptr<void>(std::shared_ptr<void>(), static_cast<void*>(target)), RuntimeType(target), locked,
          priority);
  }
  template <typename U>
  void Initialize(std::string name, U* target, int priority) {
    Initialize(std::move(name), target, false, priority);
  }

 private:
  template <typename>
  friend class Object;

  template <typename U>
  static const std::type_info* RuntimeType(const U* target) {
    if constexpr (std::is_polymorphic_v<U>) {
      return &typeid(*target);
    } else {
      return &typeid(U);
    }
  }
  static std::string ObjectText(const Engine::Object* object);
  void Adopt(std::shared_ptr<void> target, const std::type_info* type, bool locked, int priority);

  std::string _name;
  std::shared_ptr<void> _target;
  const std::type_info* _targetType = nullptr;
  bool _locked = false;
  int _priority = 0;
  double _lastUseTime = kMinimumTime;
};

/// A snapshot of one pool entry.
class ObjectInfo final {
 public:
  ObjectInfo(std::string name, bool locked, bool customCanReleaseFlag, int priority, double lastUseTime, int spawnCount)
      : m_Name(std::move(name)),
        m_Locked(locked),
        m_CustomCanReleaseFlag(customCanReleaseFlag),
        m_Priority(priority),
        m_LastUseTime(lastUseTime),
        m_SpawnCount(spawnCount) {}

  const std::string& Name() const { return m_Name; }
  bool Locked() const { return m_Locked; }
  bool CustomCanReleaseFlag() const { return m_CustomCanReleaseFlag; }
  int Priority() const { return m_Priority; }
  double LastUseTime() const { return m_LastUseTime; }
  bool IsInUse() const { return m_SpawnCount > 0; }
  int SpawnCount() const { return m_SpawnCount; }

 private:
  std::string m_Name;
  bool m_Locked;
  bool m_CustomCanReleaseFlag;
  int m_Priority;
  double m_LastUseTime;
  int m_SpawnCount;
};

}  // namespace Zorvek::Runtime::Managers
