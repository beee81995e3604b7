#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

/// A component's place in a ComponentList; a copy (a clone) starts outside every list.
struct ListSlot {
  int index = -1;
  std::uint64_t sequence = 0;
  ListSlot() = default;
  ListSlot(const ListSlot&) {}
  ListSlot& operator=(const ListSlot&) { return *this; }
};

/// The live components of one kind that a system walks each frame (drawables, cameras), kept by the
/// components' enable and disable hooks so that drawing never searches the scene tree. A component leaves
/// the list in its OnDisable, which always runs before it is freed; a destroyed one still in the list until
/// then is skipped by the walker through IsDestroyed.
template <typename T>
class ComponentList {
 public:
  void Add(T& item) {
    ListSlot& slot = item._listSlot;
    if (slot.index >= 0) return;
    slot.index = static_cast<int>(_items.size());
    slot.sequence = ++_sequence;
    _items.push_back(&item);
  }
  void Remove(T& item) {
    ListSlot& slot = item._listSlot;
    if (slot.index < 0 || slot.index >= static_cast<int>(_items.size()) || _items[slot.index] != &item) return;
    T* last = _items.back();
    _items[slot.index] = last;
    last->_listSlot.index = slot.index;
    _items.pop_back();
    slot.index = -1;
  }
  const std::vector<T*>& Items() const { return _items; }

 private:
  std::vector<T*> _items;
  std::uint64_t _sequence = 0;
};

}  // namespace Engine
