/*
 * Keeps object pools in one registry under the pair of entry class and pool name, and runs their
 * release passes and timers. Calls that take a run-time type first turn it into such a pair
 * through Key, which refuses unsuitable types. Creation then looks up a factory that
 * RegisterObjectType must have stored beforehand. The release passes work on a list sorted by
 * priority, whereas the per-frame update walks the registry itself.
 */
#include "framework/services/object_pool_manager.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace Zorvek::Runtime::Managers {

// A function-local static is built on first call, so entry classes can be registered during static
// initialisation, whatever the order of the source files. The map is shared by all managers.
std::unordered_map<std::type_index, ObjectPoolManager::PoolMaker>& ObjectPoolManager::PoolMakers() {
  static std::unordered_map<std::type_index, PoolMaker> makers;
  return makers;
}

Core::TypeNamePair ObjectPoolManager::Key(const Engine::TypeInfo* objectType, const std::string& name) {
  if (!objectType) throw std::invalid_argument("Object type is invalid.");
  // The base is null until ObjectBase itself is in the catalogue, and then any type is refused.
  const Engine::TypeInfo* base = Engine::TypeCatalogue::Get().Find<ObjectBase>();
  if (!base || !objectType->IsA(*base))
    throw std::invalid_argument("Object type '" + objectType->fullName + "' is invalid.");
  return Core::TypeNamePair(*objectType->type, name);
}

// An invalid type throws here; false only means that a valid type has no pool of that name.
bool ObjectPoolManager::HasObjectPool(const Engine::TypeInfo* objectType, const std::string& name) const {
  return _objectPools.Has(Key(objectType, name));
}

bool ObjectPoolManager::HasObjectPool(const Condition& condition) const { return GetObjectPool(condition) != nullptr; }

std::shared_ptr<ObjectPoolBase> ObjectPoolManager::GetObjectPool(const Engine::TypeInfo* objectType,
                                                                 const std::string& name) const {
  return _objectPools.Get(Key(objectType, name));
}

std::shared_ptr<ObjectPoolBase> ObjectPoolManager::GetObjectPool(const Condition& condition) const {
  if (!condition) throw std::invalid_argument("Condition is invalid.");
  for (const auto& [key, pool] : _objectPools) {
    if (condition(*pool)) return pool;
  }
  return nullptr;
}

std::vector<std::shared_ptr<ObjectPoolBase>> ObjectPoolManager::GetObjectPools(const Condition& condition) const {
  std::vector<std::shared_ptr<ObjectPoolBase>> results;
  GetObjectPools(condition, &results);
  return results;
}

void ObjectPoolManager::GetObjectPools(const Condition& condition,
                                       std::vector<std::shared_ptr<ObjectPoolBase>>* results) const {
  if (!condition) throw std::invalid_argument("Condition is invalid.");
  if (!results) throw std::invalid_argument("Results is invalid.");
  // Emptied only after both checks, so a call that throws for a bad argument leaves the caller's
  // list as it was.
  results->clear();
  for (const auto& [key, pool] : _objectPools) {
    if (condition(*pool)) results->push_back(pool);
  }
}

std::vector<std::shared_ptr<ObjectPoolBase>> ObjectPoolManager::GetAllObjectPools(bool sort) const {
  std::vector<std::shared_ptr<ObjectPoolBase>> results;
  GetAllObjectPools(sort, &results);
  return results;
}

void ObjectPoolManager::GetAllObjectPools(bool sort, std::vector<std::shared_ptr<ObjectPoolBase>>* results) const {
  if (!results) throw std::invalid_argument("Results is invalid.");
  *results = _objectPools.All();
  if (!sort) return;
  // Stable, by insertion: there are few pools, and equal priorities keep their registry order.
  for (std::size_t i = 1; i < results->size(); ++i) {
    // The comparer is a strict less-than, so an entry stops behind its equal. Priorities A=2, B=0,
    // C=0 become B, A, C and then B, C, A: C passes A but not B.
    for (std::size_t j = i; j > 0 && _objectPoolComparer((*results)[j], (*results)[j - 1]); --j) {
      std::swap((*results)[j], (*results)[j - 1]);
    }
  }
}

std::shared_ptr<ObjectPoolBase> ObjectPoolManager::Create(const Engine::TypeInfo* objectType,
                                                          const ObjectPoolOptions& options, bool allowMultiSpawn) {
  Core::TypeNamePair key = Key(objectType, options.name);
  // Comes before the factory runs, so no pool is built for a key already in use.
  _objectPools.RefuseExisting(key);
  auto maker = PoolMakers().find(objectType->id);
  // A type can pass Key by its catalogue entry alone and still have no factory.
  if (maker == PoolMakers().end()) {
    throw std::invalid_argument("Object type '" + objectType->fullName + "' is invalid.");
  }
  std::shared_ptr<ObjectPoolBase> pool = maker->second(options, allowMultiSpawn);
  _objectPools.Add(std::move(key), pool);
  return pool;
}

std::shared_ptr<ObjectPoolBase> ObjectPoolManager::CreateSingleSpawnObjectPool(const Engine::TypeInfo* objectType,
                                                                               const ObjectPoolOptions& options) {
  return Create(objectType, options, false);
}

std::shared_ptr<ObjectPoolBase> ObjectPoolManager::CreateMultiSpawnObjectPool(const Engine::TypeInfo* objectType,
                                                                              const ObjectPoolOptions& options) {
  return Create(objectType, options, true);
}

bool ObjectPoolManager::DestroyObjectPool(const Engine::TypeInfo* objectType, const std::string& name) {
  return DestroyKey(Key(objectType, name));
}

// Matches by the pool's entry class and name, not by pointer, and skips Key, so the entry class
// need not be in the catalogue.
bool ObjectPoolManager::DestroyObjectPool(const std::shared_ptr<ObjectPoolBase>& objectPool) {
  if (!objectPool) throw std::invalid_argument("Object pool is invalid.");
  return DestroyKey(Core::TypeNamePair(objectPool->ObjectType(), objectPool->Name()));
}

bool ObjectPoolManager::DestroyKey(const Core::TypeNamePair& key) { return _objectPools.Remove(key); }

// Rebuilt for each pass because priorities and pools may have changed since the last one. Unlike
// GetAllObjectPools, std::sort promises no order among equal priorities. The list shares
// ownership, so a pool destroyed after a pass stays in memory until the next rebuild or OnDestroy,
// unless released there.
void ObjectPoolManager::SortedPools() {
  _cachedAllObjectPools.clear();
  for (const auto& [key, pool] : _objectPools) _cachedAllObjectPools.push_back(pool);
  std::sort(_cachedAllObjectPools.begin(), _cachedAllObjectPools.end(), _objectPoolComparer);
}

void ObjectPoolManager::Release() {
  SortedPools();
  for (const auto& pool : _cachedAllObjectPools) pool->Release();
}

void ObjectPoolManager::ReleaseAllUnused() {
  SortedPools();
  for (const auto& pool : _cachedAllObjectPools) pool->ReleaseAllUnused();
}

void ObjectPoolManager::OnUpdate() {
  // Read once, so all pools advance by the same step; being unscaled, it keeps the release timers
  // running when game time is slowed or paused.
  const float elapse = GetWorld().Time().UnscaledDeltaTime();
  for (const auto& [key, pool] : _objectPools) pool->Update(elapse);
}

void ObjectPoolManager::OnDestroy() {
  _objectPools.Clear();
  // The list holds its own references, which would otherwise keep pools alive after the registry
  // has let go of them.
  _cachedAllObjectPools.clear();
}

}  // namespace Zorvek::Runtime::Managers
