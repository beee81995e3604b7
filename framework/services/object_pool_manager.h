#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/type_catalogue.h"
#include "framework/core/type_name_pair.h"
#include "framework/core/type_name_registry.h"
#include "framework/core/zorvek_manager.h"
#include "framework/services/object_pool.h"

namespace Zorvek::Runtime::Managers {

/// How a pool is made; what is not given takes the manager's defaults, and the automatic release interval
/// is the expire time unless given:
///   manager.CreateMultiSpawnObjectPool<ArrowEntry>({.name = "Arrows", .capacity = 16, .expireTime = 60});
struct ObjectPoolOptions {
  std::string name;
  std::optional<float> autoReleaseInterval;
  int capacity = std::numeric_limits<int>::max();
  float expireTime = std::numeric_limits<float>::max();
  int priority = 0;
};

/// Makes, finds and destroys object pools under their entry class and name, and drives their release
/// timers each frame on unscaled time.
class ObjectPoolManager final : public Core::ZorvekManager {
 public:
  static constexpr std::string_view kComponentMenu = "Zorvek/ObjectPool";
  static constexpr int DefaultCapacity = std::numeric_limits<int>::max();
  static constexpr float DefaultExpireTime = std::numeric_limits<float>::max();
  static constexpr int DefaultPriority = 0;

  using Condition = std::function<bool(const ObjectPoolBase&)>;

  /// Enters an entry class in the type catalogue, so that the forms taking a type value can make its pools.
  template <typename T>
  static const Engine::TypeInfo& RegisterObjectType(std::string fullName) {
    static_assert(std::is_base_of_v<ObjectBase, T>, "an entry class derives from ObjectBase");
    const Engine::TypeInfo& info = Engine::TypeCatalogue::Get().Register<T, ObjectBase>(std::move(fullName));
    PoolMakers()[typeid(T)] = [](const ObjectPoolOptions& options,
                                 bool allowMultiSpawn) -> std::shared_ptr<ObjectPoolBase> {
      return MakePool<T>(options, allowMultiSpawn);
    };
    return info;
  }

  int Count() const { return _objectPools.Count(); }

  template <typename T>
  bool HasObjectPool(const std::string& name = {}) const {
    return _objectPools.Has(Core::TypeNamePair(typeid(T), name));
  }
  bool HasObjectPool(const Engine::TypeInfo* objectType, const std::string& name = {}) const;
  bool HasObjectPool(const Condition& condition) const;

  template <typename T>
  std::shared_ptr<IObjectPool<T>> GetObjectPool(const std::string& name = {}) const {
    return std::static_pointer_cast<IObjectPool<T>>(_objectPools.Get(Core::TypeNamePair(typeid(T), name)));
  }
  std::shared_ptr<ObjectPoolBase> GetObjectPool(const Engine::TypeInfo* objectType, const std::string& name = {}) const;
  /// The first pool, in registry order, that satisfies the condition.
  std::shared_ptr<ObjectPoolBase> GetObjectPool(const Condition& condition) const;
  std::vector<std::shared_ptr<ObjectPoolBase>> GetObjectPools(const Condition& condition) const;
  void GetObjectPools(const Condition& condition, std::vector<std::shared_ptr<ObjectPoolBase>>* results) const;
  /// In registry order, or with `sort` by priority ascending.
  std::vector<std::shared_ptr<ObjectPoolBase>> GetAllObjectPools(bool sort = false) const;
  void GetAllObjectPools(bool sort, std::vector<std::shared_ptr<ObjectPoolBase>>* results) const;

  /// A pool whose entries are spawned by one user at a time; throws "Already exist object pool '{0}'." for
  /// a key in use.
  template <typename T>
  std::shared_ptr<IObjectPool<T>> CreateSingleSpawnObjectPool(const ObjectPoolOptions& options = {}) {
    return Create<T>(options, false);
  }
  /// A pool whose entries may be spawned by several users at once.
  template <typename T>
  std::shared_ptr<IObjectPool<T>> CreateMultiSpawnObjectPool(const ObjectPoolOptions& options = {}) {
    return Create<T>(options, true);
  }
  /// The same for an entry class given at run time (entered with RegisterObjectType).
  std::shared_ptr<ObjectPoolBase> CreateSingleSpawnObjectPool(const Engine::TypeInfo* objectType,
                                                              const ObjectPoolOptions& options = {});
  std::shared_ptr<ObjectPoolBase> CreateMultiSpawnObjectPool(const Engine::TypeInfo* objectType,
                                                             const ObjectPoolOptions& options = {});

  template <typename T>
  bool DestroyObjectPool(const std::string& name = {}) {
    return DestroyKey(Core::TypeNamePair(typeid(T), name));
  }
  bool DestroyObjectPool(const Engine::TypeInfo* objectType, const std::string& name = {});
  template <typename T>
  bool DestroyObjectPool(const std::shared_ptr<IObjectPool<T>>& objectPool) {
    if (!objectPool) throw std::invalid_argument("Object pool is invalid.");
    return DestroyKey(Core::TypeNamePair(typeid(T), objectPool->Name()));
  }
  bool DestroyObjectPool(const std::shared_ptr<ObjectPoolBase>& objectPool);

  /// Release passes over every pool, lowest priority first.
  void Release();
  void ReleaseAllUnused();

 protected:
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  using PoolMaker = std::function<std::shared_ptr<ObjectPoolBase>(const ObjectPoolOptions&, bool allowMultiSpawn)>;

  template <typename T>
  static std::shared_ptr<ObjectPool<T>> MakePool(const ObjectPoolOptions& options, bool allowMultiSpawn) {
    return std::make_shared<ObjectPool<T>>(options.name, allowMultiSpawn,
                                           options.autoReleaseInterval.value_or(options.expireTime), options.capacity,
                                           options.expireTime, options.priority);
  }
  template <typename T>
  std::shared_ptr<IObjectPool<T>> Create(const ObjectPoolOptions& options, bool allowMultiSpawn) {
    Core::TypeNamePair key(typeid(T), options.name);
    _objectPools.RefuseExisting(key);
    std::shared_ptr<ObjectPool<T>> pool = MakePool<T>(options, allowMultiSpawn);
    _objectPools.Add(std::move(key), pool);
    return pool;
  }
  std::shared_ptr<ObjectPoolBase> Create(const Engine::TypeInfo* objectType, const ObjectPoolOptions& options,
                                         bool allowMultiSpawn);
  bool DestroyKey(const Core::TypeNamePair& key);
  void SortedPools();
  static Core::TypeNamePair Key(const Engine::TypeInfo* objectType, const std::string& name);
  static std::unordered_map<std::type_index, PoolMaker>& PoolMakers();

  Core::TypeNameRegistry<ObjectPoolBase> _objectPools{"object pool"};
  std::vector<std::shared_ptr<ObjectPoolBase>> _cachedAllObjectPools;
  std::function<bool(const std::shared_ptr<ObjectPoolBase>&, const std::shared_ptr<ObjectPoolBase>&)>
      _objectPoolComparer = [](const std::shared_ptr<ObjectPoolBase>& a, const std::shared_ptr<ObjectPoolBase>& b) {
        return a->Priority() < b->Priority();
      };
};

}  // namespace Zorvek::Runtime::Managers
