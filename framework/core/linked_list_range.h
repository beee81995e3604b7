#pragma once

#include <cstddef>
#include <iterator>
#include <stdexcept>

#include "framework/core/z_linked_list.h"

namespace Zorvek::Runtime::Core {

/// A run of consecutive nodes of a ZLinkedList, from First up to, not including, Terminal, named without
/// copying them. A range is a view: once its list changes, a range copied out before is stale.
template <typename T>
class LinkedListRange final {
 public:
  using Node = ZLinkedListNode<T>;

  /// Walks the run's values in list order; Terminal's own value never comes out.
  class Enumerator final {
   public:
    explicit Enumerator(const LinkedListRange& range) : _range(range), _current(range.First()) {
      if (!range.IsValid()) throw std::runtime_error("Range is invalid.");
    }
    bool MoveNext() {
      if (!_current || _current == _range.Terminal()) return false;
      _currentValue = _current->Value;
      _current = _current->Next();
      return true;
    }
    /// The value of the last node read; after the run it still holds the last value.
    const T& Current() const { return _currentValue; }
    void Reset() {
      _current = _range.First();
      _currentValue = T{};
    }
    void Dispose() {}

   private:
    LinkedListRange _range;
    Node* _current;
    T _currentValue{};
  };

  /// A range-for iterator over the run's values; it stops at Terminal or at the end of the list.
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    Iterator() = default;
    Iterator(Node* node, Node* terminal) : _node(node == terminal ? nullptr : node), _terminal(terminal) {}
    T& operator*() const { return _node->Value; }
    T* operator->() const { return &_node->Value; }
    Iterator& operator++() {
      _node = _node->Next();
      if (_node == _terminal) _node = nullptr;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return _node == other._node; }

   private:
    Node* _node = nullptr;
    Node* _terminal = nullptr;
  };

  /// The default range: not valid, both nodes empty.
  LinkedListRange() = default;
  LinkedListRange(Node* first, Node* terminal) : _first(first), _terminal(terminal) {
    if (!first || !terminal || first == terminal) throw std::runtime_error("Range is invalid.");
  }

  bool IsValid() const { return _first && _terminal && _first != _terminal; }
  Node* First() const { return _first; }
  Node* Terminal() const { return _terminal; }

  /// Walks the run on every call: up to Terminal, or to the end of the list when Terminal never comes.
  int Count() const {
    if (!IsValid()) return 0;
    int count = 0;
    for (Node* node = _first; node && node != _terminal; node = node->Next()) ++count;
    return count;
  }
  bool Contains(const T& value) const {
    for (Node* node = _first; node && node != _terminal; node = node->Next()) {
      if (node->Value == value) return true;
    }
    return false;
  }

  Enumerator GetEnumerator() const { return Enumerator(*this); }
  /// The range-for form; it refuses a range that is not valid, as GetEnumerator does.
  Iterator begin() const {
    if (!IsValid()) throw std::runtime_error("Range is invalid.");
    return Iterator(_first, _terminal);
  }
  Iterator end() const { return Iterator(); }

  bool operator==(const LinkedListRange&) const = default;

 private:
  Node* _first = nullptr;
  Node* _terminal = nullptr;
};

}  // namespace Zorvek::Runtime::Core
