#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <tsl/ordered_map.h>

#include "framework/core/type_name_pair.h"

namespace Zorvek::Runtime::Core {

/// Things of one kind kept by (type, name) in the order they were added, each shut down when it is taken
/// out: the state machines of the FSM manager and the pools of the object pool manager. T has Shutdown().
template <typename T>
class TypeNameRegistry {
 public:
  /// `kind` names what is kept in the refusal of a key in use ("Already exist FSM '…'.").
  explicit TypeNameRegistry(std::string kind) : _kind(std::move(kind)) {}

  int Count() const { return static_cast<int>(_items.size()); }
  bool Has(const TypeNamePair& key) const { return _items.contains(key); }
  std::shared_ptr<T> Get(const TypeNamePair& key) const {
    auto found = _items.find(key);
    return found == _items.end() ? nullptr : found->second;
  }
  /// Throws std::invalid_argument for a key in use.
  void RefuseExisting(const TypeNamePair& key) const {
    if (Has(key)) throw std::invalid_argument("Already exist " + _kind + " '" + key.ToString() + "'.");
  }
  void Add(TypeNamePair key, std::shared_ptr<T> item) {
    RefuseExisting(key);
    _items.insert({std::move(key), std::move(item)});
  }
  /// Takes the item out, then shuts it down; false when there is none.
  bool Remove(const TypeNamePair& key) {
    auto found = _items.find(key);
    if (found == _items.end()) return false;
    std::shared_ptr<T> item = found->second;
    _items.erase(found);
    item->Shutdown();
    return true;
  }
  /// Takes every item out first, then shuts each down: a shutdown may reach back into its owner.
  void Clear() {
    std::vector<std::shared_ptr<T>> items = All();
    _items.clear();
    for (const auto& item : items) item->Shutdown();
  }
  std::vector<std::shared_ptr<T>> All() const {
    std::vector<std::shared_ptr<T>> items;
    items.reserve(_items.size());
    for (const auto& [key, item] : _items) items.push_back(item);
    return items;
  }
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }
  bool Empty() const { return _items.empty(); }

 private:
  std::string _kind;
  tsl::ordered_map<TypeNamePair, std::shared_ptr<T>> _items;
};

}  // namespace Zorvek::Runtime::Core
