#pragma once

#include <cstdint>
#include <stdexcept>
#include <utility>

#include <tsl/ordered_map.h>

#include "framework/core/linked_list_range.h"
#include "framework/core/z_linked_list.h"

namespace Zorvek::Runtime::Core {

/// Maps each key to an ordered run of values, duplicates allowed. The values of all keys live in one shared
/// pooled list, each key's run closed by a sentinel node, and the key table keeps only each run's range,
/// so adding and removing values moves no data and, once the list's node cache has nodes, allocates nothing.
template <typename TKey, typename TValue>
class MultiDictionary final {
 public:
  using Range = LinkedListRange<TValue>;
  using Pair = std::pair<TKey, Range>;

 private:
  using Table = tsl::ordered_map<TKey, Range>;

 public:
  /// Walks the (key, range) pairs in the order the keys were added. A change of the key table after it was
  /// made makes a step or a Reset fail; further values of a present key do not change the table.
  class Enumerator final {
   public:
    explicit Enumerator(const MultiDictionary* dictionary) : _dictionary(dictionary) {
      if (!dictionary) throw std::runtime_error("Dictionary is invalid.");
      _version = dictionary->_version;
    }
    bool MoveNext() {
      CheckVersion();
      if (_index < _dictionary->_dictionary.size()) {
        const auto& entry = *(_dictionary->_dictionary.begin() + static_cast<std::ptrdiff_t>(_index++));
        _current = Pair(entry.first, entry.second);
        return true;
      }
      _index = _dictionary->_dictionary.size() + 1;
      _current = Pair();
      return false;
    }
    /// The pair of the last successful step; the default pair before the first and after the last.
    const Pair& Current() const { return _current; }
    void Reset() {
      CheckVersion();
      _index = 0;
      _current = Pair();
    }
    void Dispose() {}

   private:
    void CheckVersion() const {
      if (_version != _dictionary->_version) {
        throw std::logic_error("The dictionary changed after the enumerator was made.");
      }
    }
    const MultiDictionary* _dictionary;
    std::uint64_t _version = 0;
    std::size_t _index = 0;
    Pair _current{};
  };

  MultiDictionary() = default;
  MultiDictionary(const MultiDictionary&) = delete;
  MultiDictionary& operator=(const MultiDictionary&) = delete;

  /// The number of keys, not of values.
  int Count() const { return static_cast<int>(_dictionary.size()); }
  /// The key's range; the default range (not valid) for an absent key.
  Range operator[](const TKey& key) const {
    auto it = _dictionary.find(key);
    return it == _dictionary.end() ? Range() : it->second;
  }
  bool Contains(const TKey& key) const { return _dictionary.find(key) != _dictionary.end(); }
  bool Contains(const TKey& key, const TValue& value) const {
    auto it = _dictionary.find(key);
    return it != _dictionary.end() && it->second.Contains(value);
  }
  bool TryGetValue(const TKey& key, Range& range) const {
    auto it = _dictionary.find(key);
    range = it == _dictionary.end() ? Range() : it->second;
    return it != _dictionary.end();
  }

  /// A present key takes the value as its last, just before its sentinel; a new key's run and sentinel go
  /// at the end of the shared list.
  void Add(const TKey& key, TValue value) {
    auto it = _dictionary.find(key);
    if (it != _dictionary.end()) {
      _zLinkedList.AddBefore(it->second.Terminal(), std::move(value));
      return;
    }
    auto* first = _zLinkedList.AddLast(std::move(value));
    auto* sentinel = _zLinkedList.AddLast(TValue{});
    _dictionary.emplace(key, Range(first, sentinel));
    ++_version;
  }

  /// Removes the key's first value equal to `value`. Sentinels are told apart by node identity, so a stored
  /// default value is an ordinary value and the sentinel itself is never compared.
  bool Remove(const TKey& key, const TValue& value) {
    auto it = _dictionary.find(key);
    if (it == _dictionary.end()) return false;
    const Range range = it->second;
    for (auto* node = range.First(); node && node != range.Terminal(); node = node->Next()) {
      if (!(node->Value == value)) continue;
      if (node == range.First()) {
        auto* next = node->Next();
        if (next == range.Terminal()) {
          _zLinkedList.Remove(range.Terminal());
          _dictionary.erase(it);
        } else {
          it.value() = Range(next, range.Terminal());
        }
        ++_version;
      }
      _zLinkedList.Remove(node);
      return true;
    }
    return false;
  }

  /// Removes the key with its values and sentinel, which enter the node cache in run order.
  bool RemoveAll(const TKey& key) {
    auto it = _dictionary.find(key);
    if (it == _dictionary.end()) return false;
    const Range range = it->second;
    _dictionary.erase(it);
    ++_version;
    for (auto* node = range.First(); node;) {
      auto* next = node == range.Terminal() ? nullptr : node->Next();
      _zLinkedList.Remove(node);
      node = next;
    }
    return true;
  }

  /// Empties the key table, then the shared list, whose nodes all go into its cache.
  void Clear() {
    _dictionary.clear();
    ++_version;
    _zLinkedList.Clear();
  }

  Enumerator GetEnumerator() const { return Enumerator(this); }
  /// Range-for over the (key, range) pairs.
  auto begin() const { return _dictionary.begin(); }
  auto end() const { return _dictionary.end(); }

  /// The shared list, for its counts; its nodes are the dictionary's.
  const ZLinkedList<TValue>& Values() const { return _zLinkedList; }

 private:
  ZLinkedList<TValue> _zLinkedList;
  Table _dictionary;
  std::uint64_t _version = 0;
};

}  // namespace Zorvek::Runtime::Core
