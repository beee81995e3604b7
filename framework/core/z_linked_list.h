#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <utility>

namespace Zorvek::Runtime::Core {

template <typename T>
class ZLinkedList;

/// One node of a ZLinkedList: a value and its links. Callers hold nodes as handles; a node keeps its
/// identity while it moves between its list and the list's cache of free nodes.
template <typename T>
class ZLinkedListNode final {
 public:
  ZLinkedListNode() = default;
  explicit ZLinkedListNode(T value) : Value(std::move(value)) {}
  ZLinkedListNode(const ZLinkedListNode&) = delete;
  ZLinkedListNode& operator=(const ZLinkedListNode&) = delete;

  T Value{};

  ZLinkedListNode* Next() const { return _next; }
  ZLinkedListNode* Previous() const { return _previous; }
  /// The list the node is in; nullptr while it is detached or cached.
  ZLinkedList<T>* List() const { return _list; }

 private:
  friend class ZLinkedList<T>;
  ZLinkedListNode* _next = nullptr;
  ZLinkedListNode* _previous = nullptr;
  ZLinkedList<T>* _list = nullptr;
};

/// A doubly linked list that keeps the nodes its removals free and hands them out again, first in first
/// out, so a list that keeps changing stops allocating once its cache holds enough nodes.
template <typename T>
class ZLinkedList final {
 public:
  using Node = ZLinkedListNode<T>;

  /// Walks the values in list order; any change of the list after it was made makes a step fail.
  class Enumerator final {
   public:
    explicit Enumerator(const ZLinkedList* list) : _list(list) {
      if (!list) throw std::runtime_error("Linked list is invalid.");
      _version = list->_version;
    }
    bool MoveNext() {
      CheckVersion();
      Node* next = _started ? (_node ? _node->_next : nullptr) : _list->_first;
      _started = true;
      if (!next) {
        _node = nullptr;
        return false;
      }
      _node = next;
      _current = next->Value;
      return true;
    }
    const T& Current() const { return _current; }
    void Reset() {
      CheckVersion();
      _started = false;
      _node = nullptr;
      _current = T{};
    }

   private:
    void CheckVersion() const {
      if (_version != _list->_version) throw std::logic_error("The list changed after the enumerator was made.");
    }
    const ZLinkedList* _list;
    std::uint64_t _version = 0;
    Node* _node = nullptr;
    bool _started = false;
    T _current{};
  };

  /// A range-for iterator over the values; it refuses to step once the list has changed.
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    Iterator() = default;
    Iterator(const ZLinkedList* list, Node* node) : _list(list), _node(node), _version(list->_version) {}
    T& operator*() const { return _node->Value; }
    T* operator->() const { return &_node->Value; }
    Iterator& operator++() {
      if (_list->_version != _version) throw std::logic_error("The list changed while it was walked.");
      _node = _node->_next;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iterator& other) const { return _node == other._node; }

   private:
    const ZLinkedList* _list = nullptr;
    Node* _node = nullptr;
    std::uint64_t _version = 0;
  };

  ZLinkedList() = default;
  ZLinkedList(const ZLinkedList&) = delete;
  ZLinkedList& operator=(const ZLinkedList&) = delete;
  ~ZLinkedList() {
    for (Node* node = _first; node;) delete std::exchange(node, node->_next);
    for (Node* node : _cachedNodes) delete node;
  }

  int Count() const { return static_cast<int>(_count); }
  int CachedNodeCount() const { return static_cast<int>(_cachedNodes.size()); }
  Node* First() const { return _first; }
  Node* Last() const { return _last; }
  static constexpr bool IsReadOnly() { return false; }
  static constexpr bool IsSynchronized() { return false; }

  Node* AddFirst(T value) { return Insert(TakeNode(std::move(value)), _first); }
  Node* AddLast(T value) { return Insert(TakeNode(std::move(value)), nullptr); }
  Node* AddBefore(Node* node, T value) {
    CheckOwn(node);
    return Insert(TakeNode(std::move(value)), node);
  }
  Node* AddAfter(Node* node, T value) {
    CheckOwn(node);
    return Insert(TakeNode(std::move(value)), node->_next);
  }
  /// Node-taking forms: the list takes the caller's detached node; the cache is not touched.
  void AddFirst(std::unique_ptr<Node> node) { Insert(Adopt(std::move(node)), _first); }
  void AddLast(std::unique_ptr<Node> node) { Insert(Adopt(std::move(node)), nullptr); }
  void AddBefore(Node* node, std::unique_ptr<Node> newNode) {
    CheckOwn(node);
    Insert(Adopt(std::move(newNode)), node);
  }
  void AddAfter(Node* node, std::unique_ptr<Node> newNode) {
    CheckOwn(node);
    Insert(Adopt(std::move(newNode)), node->_next);
  }
  /// The collection form of AddLast.
  void Add(T value) { AddLast(std::move(value)); }

  bool Remove(const T& value) {
    Node* node = Find(value);
    if (!node) return false;
    Cache(Detach(node));
    return true;
  }
  void Remove(Node* node) {
    CheckOwn(node);
    Cache(Detach(node));
  }
  void RemoveFirst() {
    if (!_first) throw std::runtime_error("First is invalid.");
    Cache(Detach(_first));
  }
  void RemoveLast() {
    if (!_last) throw std::runtime_error("Last is invalid.");
    Cache(Detach(_last));
  }
  /// Caches every node, in list order, and empties the list.
  void Clear() {
    for (Node* node = _first; node;) {
      Node* next = node->_next;
      node->_next = node->_previous = nullptr;
      node->_list = nullptr;
      Cache(node);
      node = next;
    }
    _first = _last = nullptr;
    _count = 0;
    ++_version;
  }
  void ClearCachedNodes() {
    for (Node* node : _cachedNodes) delete node;
    _cachedNodes.clear();
  }

  bool Contains(const T& value) const { return Find(value) != nullptr; }
  Node* Find(const T& value) const {
    for (Node* node = _first; node; node = node->_next) {
      if (node->Value == value) return node;
    }
    return nullptr;
  }
  Node* FindLast(const T& value) const {
    for (Node* node = _last; node; node = node->_previous) {
      if (node->Value == value) return node;
    }
    return nullptr;
  }
  void CopyTo(std::span<T> array, int index) const {
    if (index < 0 || static_cast<std::size_t>(index) > array.size()) {
      throw std::out_of_range("Index is invalid.");
    }
    if (array.size() - static_cast<std::size_t>(index) < _count) {
      throw std::invalid_argument("Array is too small.");
    }
    for (Node* node = _first; node; node = node->_next) array[static_cast<std::size_t>(index++)] = node->Value;
  }

  Enumerator GetEnumerator() const { return Enumerator(this); }
  Iterator begin() const { return Iterator(this, _first); }
  Iterator end() const { return Iterator(this, nullptr); }

 private:
  Node* TakeNode(T value) {
    if (_cachedNodes.empty()) return new Node(std::move(value));
    Node* node = _cachedNodes.front();
    _cachedNodes.pop_front();
    node->Value = std::move(value);
    return node;
  }
  Node* Adopt(std::unique_ptr<Node> node) {
    if (!node) throw std::invalid_argument("Node is invalid.");
    if (node->_list) throw std::invalid_argument("Node belongs to another list.");
    return node.release();
  }
  void CheckOwn(const Node* node) const {
    if (!node) throw std::invalid_argument("Node is invalid.");
    if (node->_list != this) throw std::invalid_argument("Node does not belong to this list.");
  }
  // Links `node` in front of `before` (at the back when `before` is nullptr).
  Node* Insert(Node* node, Node* before) {
    node->_list = this;
    node->_next = before;
    node->_previous = before ? before->_previous : _last;
    (node->_previous ? node->_previous->_next : _first) = node;
    (before ? before->_previous : _last) = node;
    ++_count;
    ++_version;
    return node;
  }
  Node* Detach(Node* node) {
    (node->_previous ? node->_previous->_next : _first) = node->_next;
    (node->_next ? node->_next->_previous : _last) = node->_previous;
    node->_next = node->_previous = nullptr;
    node->_list = nullptr;
    --_count;
    ++_version;
    return node;
  }
  // A cached node holds the default value, so the cache keeps nothing alive.
  void Cache(Node* node) {
    node->Value = T{};
    _cachedNodes.push_back(node);
  }

  Node* _first = nullptr;
  Node* _last = nullptr;
  std::size_t _count = 0;
  std::uint64_t _version = 0;
  std::deque<Node*> _cachedNodes;
};

}  // namespace Zorvek::Runtime::Core
