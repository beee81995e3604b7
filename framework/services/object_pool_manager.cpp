#include "framework/services/object_pool_manager.h"

#include <algorithm>

#include "engine/scene/world.h"

namespace Zorvek::Runtime::Managers {

std::unordered_map<std::type_index, ObjectPoolManager::PoolMaker>& ObjectPoolManager::PoolMakers() {
  static std::unordered_map<std::type_index, PoolMaker> makers;
  return makers;
}

Core::TypeNamePair ObjectPoolManager::Key(const Engine::TypeInfo* objectType, const std::string& name) {
  if (!objectType) throw std::invalid_argument("Object type is invalid.");
  const Engine::TypeInfo* base = Engine::TypeCatalogue::Get().Find<ObjectBase>();
  if (!base || !objectType->IsA(*base))
    throw std::invalid_argument("Object type '" + objectType->fullName + "' is invalid.");
  return Core::TypeNamePair(*objectType->type, name);
}

bool ObjectPoolManager::HasObjectPool(const Engine::TypeInfo* objectType, const std::string& name) const {
  return _objectPools.contains(Key(objectType, name));
}

bool ObjectPoolManager::HasObjectPool(const Condition& condition) const { return GetObjectPool(condition) != nullptr; }

std::shared_ptr<ObjectPoolBase> ObjectPoolManager::GetObjectPool(const Engine::TypeInfo* objectType,
                                                                 const std::string& name) const {
  auto found = _objectPools.find(Key(objectType, name));
  return found == _objectPools.end() ? nullptr : found->second;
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
  results->clear();
  for (const auto& [key, pool] : _objectPools) results->push_back(pool);
  if (!sort) return;
  // Stable, by insertion: there are few pools, and equal priorities keep their registry order.
  for (std::size_t i = 1; i < results->size(); ++i) {
    for (std::size_t j = i; j > 0 && _objectPoolComparer((*results)[j], (*results)[j - 1]); --j) {
      std::swap((*results)[j], (*results)[j - 1]);
    }
  }
}

void ObjectPoolManager::RefuseExisting(const Core::TypeNamePair& key) const {
  if (_objectPools.contains(key)) throw std::invalid_argument("Already exist object pool '" + key.ToString() + "'.");
}

std::shared_ptr<ObjectPoolBase> ObjectPoolManager::Create(const Engine::TypeInfo* objectType,
                                                          const ObjectPoolOptions& options, bool allowMultiSpawn) {
  Core::TypeNamePair key = Key(objectType, options.name);
  RefuseExisting(key);
  auto maker = PoolMakers().find(objectType->id);
  if (maker == PoolMakers().end()) {
    throw std::invalid_argument("Object type '" + objectType->fullName + "' is invalid.");
  }
  std::shared_ptr<ObjectPoolBase> pool = maker->second(options, allowMultiSpawn);
  _objectPools.insert({std::move(key), pool});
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

bool ObjectPoolManager::DestroyObjectPool(const std::shared_ptr<ObjectPoolBase>& objectPool) {
  if (!objectPool) throw std::invalid_argument("Object pool is invalid.");
  return DestroyKey(Core::TypeNamePair(objectPool->ObjectType(), objectPool->Name()));
}

bool ObjectPoolManager::DestroyKey(const Core::TypeNamePair& key) {
  auto found = _objectPools.find(key);
  if (found == _objectPools.end()) return false;
  std::shared_ptr<ObjectPoolBase> pool = found->second;
  _objectPools.erase(found);
  pool->Shutdown();
  return true;
}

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
  const float elapse = GetWorld().Time().UnscaledDeltaTime();
  for (const auto& [key, pool] : _objectPools) pool->Update(elapse);
}

void ObjectPoolManager::OnDestroy() {
  std::vector<std::shared_ptr<ObjectPoolBase>> pools = GetAllObjectPools();
  _objectPools.clear();
  for (const auto& pool : pools) pool->Shutdown();
  _cachedAllObjectPools.clear();
}

}  // namespace Zorvek::Runtime::Managers
