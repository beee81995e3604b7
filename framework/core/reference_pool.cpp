#include "framework/core/reference_pool.h"

#include <stdexcept>
#include <unordered_map>

namespace Zorvek::Runtime::Core {
namespace {

struct TypeTable {
  std::mutex lock;
  std::unordered_map<std::type_index, std::unique_ptr<PooledType>> types;
};

TypeTable& Types() {
  static TypeTable table;
  return table;
}

struct PoolTable {
  std::mutex lock;
  std::unordered_map<std::type_index, std::shared_ptr<ReferenceCollection>> byType;
  std::vector<std::shared_ptr<ReferenceCollection>> order;
  bool strictCheck = false;
};

PoolTable& ReferenceCollections() {
  static PoolTable table;
  return table;
}

}  // namespace

const PooledType& PooledType::Enter(PooledType type) {
  auto& table = Types();
  std::lock_guard guard(table.lock);
  auto& slot = table.types[type.id];
  if (!slot) slot = std::make_unique<PooledType>(std::move(type));
  return *slot;
}

const PooledType& PooledType::OfObject(const IReference& reference) {
  const std::type_index id = typeid(reference);
  {
    auto& table = Types();
    std::lock_guard guard(table.lock);
    if (auto found = table.types.find(id); found != table.types.end()) return *found->second;
  }
  PooledType type;
  type.fullName = FullTypeName(typeid(reference));
  type.id = id;
  type.isClass = true;
  type.implementsReference = true;
  return Enter(std::move(type));
}

int ReferenceCollection::UnusedReferenceCount() const {
  std::lock_guard guard(_lock);
  return static_cast<int>(_references.size());
}

std::shared_ptr<IReference> ReferenceCollection::Make() const {
  if (!_referenceType.create) throw std::invalid_argument("Type is invalid.");
  return _referenceType.create();
}

std::shared_ptr<IReference> ReferenceCollection::Acquire() {
  ++_using;
  ++_acquire;
  {
    std::lock_guard guard(_lock);
    if (!_references.empty()) {
      std::shared_ptr<IReference> reference = std::move(_references.front());
      _references.pop_front();
      reference->_pooled = false;
      return reference;
    }
  }
  ++_add;
  return Make();
}

void ReferenceCollection::Release(std::shared_ptr<IReference> reference, bool enableStrictCheck) {
  reference->Clear();
  {
    std::lock_guard guard(_lock);
    if (reference->_pooled) {
      if (enableStrictCheck) throw std::runtime_error("The reference has been released.");
      return;
    }
    reference->_pooled = true;
    _references.push_back(std::move(reference));
  }
  ++_release;
  --_using;
}

void ReferenceCollection::Add(int count) {
  std::lock_guard guard(_lock);
  _add += count;
  while (count-- > 0) {
    auto reference = Make();
    reference->_pooled = true;
    _references.push_back(std::move(reference));
  }
}

void ReferenceCollection::Remove(int count) {
  std::lock_guard guard(_lock);
  const int queued = static_cast<int>(_references.size());
  const int n = count < queued ? count : queued;
  _remove += n;
  for (int i = 0; i < n; ++i) {
    _references.front()->_pooled = false;
    _references.pop_front();
  }
}

void ReferenceCollection::RemoveAll() {
  std::lock_guard guard(_lock);
  _remove += static_cast<int>(_references.size());
  for (auto& reference : _references) reference->_pooled = false;
  _references.clear();
}

bool ReferencePool::EnableStrictCheck() {
  auto& table = ReferenceCollections();
  std::lock_guard guard(table.lock);
  return table.strictCheck;
}

void ReferencePool::SetEnableStrictCheck(bool enable) {
  auto& table = ReferenceCollections();
  std::lock_guard guard(table.lock);
  table.strictCheck = enable;
}

int ReferencePool::Count() {
  auto& table = ReferenceCollections();
  std::lock_guard guard(table.lock);
  return static_cast<int>(table.order.size());
}

std::vector<ReferencePoolInfo> ReferencePool::GetAllReferencePoolInfos() {
  auto& table = ReferenceCollections();
  std::lock_guard guard(table.lock);
  std::vector<ReferencePoolInfo> infos;
  infos.reserve(table.order.size());
  for (auto& pool : table.order) {
    infos.push_back({&pool->ReferenceType(), pool->UnusedReferenceCount(), pool->UsingReferenceCount(),
                     pool->AcquireReferenceCount(), pool->ReleaseReferenceCount(), pool->AddReferenceCount(),
                     pool->RemoveReferenceCount()});
  }
  return infos;
}

void ReferencePool::ClearAll() {
  auto& table = ReferenceCollections();
  std::lock_guard guard(table.lock);
  for (auto& pool : table.order) pool->RemoveAll();
  table.order.clear();
  table.byType.clear();
}

std::shared_ptr<ReferenceCollection> ReferencePool::Collection(const PooledType* referenceType) {
  if (!referenceType) throw std::invalid_argument("ReferenceType is invalid.");
  auto& table = ReferenceCollections();
  std::lock_guard guard(table.lock);
  auto& pool = table.byType[referenceType->id];
  if (!pool) {
    pool = std::make_shared<ReferenceCollection>(*referenceType);
    table.order.push_back(pool);
  }
  return pool;
}

void ReferencePool::CheckStrictly(const PooledType* referenceType) {
  if (!EnableStrictCheck()) return;
  if (!referenceType) throw std::invalid_argument("Reference type is invalid.");
  if (!referenceType->isClass || referenceType->isAbstract) {
    throw std::invalid_argument("Reference type is not a non-abstract class type.");
  }
  if (!referenceType->implementsReference) {
    throw std::invalid_argument("Reference type '" + referenceType->fullName + "' is invalid.");
  }
}

std::shared_ptr<IReference> ReferencePool::Acquire(const PooledType* referenceType) {
  CheckStrictly(referenceType);
  return Collection(referenceType)->Acquire();
}

void ReferencePool::Release(std::shared_ptr<IReference> reference) {
  if (!reference) throw std::invalid_argument("Reference is invalid.");
  const PooledType& type = PooledType::OfObject(*reference);
  CheckStrictly(&type);
  const bool strict = EnableStrictCheck();
  Collection(&type)->Release(std::move(reference), strict);
}

void ReferencePool::Add(const PooledType* referenceType, int count) {
  CheckStrictly(referenceType);
  Collection(referenceType)->Add(count);
}

void ReferencePool::Remove(const PooledType* referenceType, int count) {
  CheckStrictly(referenceType);
  Collection(referenceType)->Remove(count);
}

void ReferencePool::RemoveAll(const PooledType* referenceType) {
  CheckStrictly(referenceType);
  Collection(referenceType)->RemoveAll();
}

}  // namespace Zorvek::Runtime::Core
