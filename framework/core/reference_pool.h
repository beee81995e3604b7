#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "framework/core/type_names.h"

namespace Zorvek::Runtime::Core {

class ReferenceCollection;

/// A small object that the ReferencePool reuses: Clear resets it for the next user.
class IReference {
 public:
  IReference() = default;
  // A copy is a new object: it is not idle in any pool.
  IReference(const IReference&) {}
  IReference& operator=(const IReference&) { return *this; }
  virtual ~IReference() = default;
  virtual void Clear() = 0;

 private:
  friend class ReferenceCollection;
  bool _pooled = false;  // idle in a pool's queue
};

/// What the pool knows of a type named at run time: its name, its kind and how to make one.
struct PooledType {
  std::string fullName;
  std::type_index id = typeid(void);
  bool isClass = false;
  bool isAbstract = false;
  bool implementsReference = false;
  std::function<std::shared_ptr<IReference>()> create;

  template <typename T>
  static const PooledType& Of() {
    static const PooledType& type = Enter([] {
      PooledType made;
      made.fullName = FullTypeName(typeid(T));
      made.id = typeid(T);
      made.isClass = std::is_class_v<T>;
      made.isAbstract = std::is_abstract_v<T>;
      made.implementsReference = std::is_base_of_v<IReference, T>;
      if constexpr (std::is_base_of_v<IReference, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        made.create = [] { return std::shared_ptr<IReference>(std::make_shared<T>()); };
      }
      return made;
    }());
    return type;
  }
  /// The type entered for this run-time type; a type never named through Of gets an entry that cannot
  /// make new objects.
  static const PooledType& OfObject(const IReference& reference);

 private:
  static const PooledType& Enter(PooledType type);
};

/// The counters of one pool, as GetAllReferencePoolInfos reports them.
struct ReferencePoolInfo {
  const PooledType* Type = nullptr;
  int UnusedReferenceCount = 0;
  int UsingReferenceCount = 0;
  int AcquireReferenceCount = 0;
  int ReleaseReferenceCount = 0;
  int AddReferenceCount = 0;
  int RemoveReferenceCount = 0;
};

/// The pool of one type: a first-in, first-out queue of idle objects and its counters.
class ReferenceCollection final {
 public:
  explicit ReferenceCollection(const PooledType& referenceType) : _referenceType(referenceType) {}

  const PooledType& ReferenceType() const { return _referenceType; }

  int UnusedReferenceCount() const;
  int UsingReferenceCount() const { return _using; }
  void SetUsingReferenceCount(int count) { _using = count; }
  int AcquireReferenceCount() const { return _acquire; }
  void SetAcquireReferenceCount(int count) { _acquire = count; }
  int ReleaseReferenceCount() const { return _release; }
  void SetReleaseReferenceCount(int count) { _release = count; }
  int AddReferenceCount() const { return _add; }
  void SetAddReferenceCount(int count) { _add = count; }
  int RemoveReferenceCount() const { return _remove; }
  void SetRemoveReferenceCount(int count) { _remove = count; }

  template <typename T>
  std::shared_ptr<T> Acquire() {
    if (typeid(T) != _referenceType.id) throw std::invalid_argument("Type is invalid.");
    return std::static_pointer_cast<T>(Acquire());
  }
  std::shared_ptr<IReference> Acquire();
  void Release(std::shared_ptr<IReference> reference, bool enableStrictCheck);
  template <typename T>
  void Add(int count) {
    if (typeid(T) != _referenceType.id) throw std::invalid_argument("Type is invalid.");
    Add(count);
  }
  void Add(int count);
  void Remove(int count);
  void RemoveAll();

 private:
  std::shared_ptr<IReference> Make() const;

  const PooledType& _referenceType;
  mutable std::mutex _lock;
  std::deque<std::shared_ptr<IReference>> _references;
  // Statistics, updated outside the queue's lock; atomic so that concurrent use is no data race.
  std::atomic<int> _using{0};
  std::atomic<int> _acquire{0};
  std::atomic<int> _release{0};
  std::atomic<int> _add{0};
  std::atomic<int> _remove{0};
};

/// A process-wide, per-type pool of small reusable objects. Acquire takes an idle object (oldest first)
/// or makes one; Release clears it and queues it for the next Acquire. Safe from several threads: the
/// table of pools is locked first, then a pool's queue, never the reverse.
class ReferencePool final {
 public:
  ReferencePool() = delete;

  static bool EnableStrictCheck();
  static void SetEnableStrictCheck(bool enable);
  /// The number of pools.
  static int Count();
  static std::vector<ReferencePoolInfo> GetAllReferencePoolInfos();
  static void ClearAll();

  template <typename T>
    requires std::is_base_of_v<IReference, T>
  static std::shared_ptr<T> Acquire() {
    return Collection(&PooledType::Of<T>())->template Acquire<T>();
  }
  static std::shared_ptr<IReference> Acquire(const PooledType* referenceType);
  /// Clears the object and queues it in the pool of its run-time type. Releasing an object that is
  /// already idle is refused: with strict checks by an exception, otherwise by ignoring it, so that two
  /// users never share one object.
  static void Release(std::shared_ptr<IReference> reference);

  template <typename T>
  static void Add(int count) {
    Collection(&PooledType::Of<T>())->template Add<T>(count);
  }
  static void Add(const PooledType* referenceType, int count);
  template <typename T>
  static void Remove(int count) {
    Collection(&PooledType::Of<T>())->Remove(count);
  }
  static void Remove(const PooledType* referenceType, int count);
  template <typename T>
  static void RemoveAll() {
    Collection(&PooledType::Of<T>())->RemoveAll();
  }
  static void RemoveAll(const PooledType* referenceType);

 private:
  static std::shared_ptr<ReferenceCollection> Collection(const PooledType* referenceType);
  static void CheckStrictly(const PooledType* referenceType);
};

}  // namespace Zorvek::Runtime::Core
