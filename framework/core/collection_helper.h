#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace Zorvek::Runtime::Core {

/// List and map helpers. Random draws come from the caller's random source (the world's seeded one),
/// so a run repeats from its seed.
class CollectionHelper final {
 public:
  CollectionHelper() = delete;

  /// The value for `key`, or the default value when the map is missing or lacks the key.
  template <typename Map, typename TKey, typename TValue = typename Map::mapped_type>
  static TValue Find(const Map* dictionary, const TKey& key) {
    if (!dictionary) return TValue{};
    auto found = dictionary->find(key);
    return found == dictionary->end() ? TValue{} : found->second;
  }

  /// Fisher-Yates from the end, in place; a list of 0 or 1 items draws nothing.
  template <typename List>
  static List& Shuffle(List& list, Engine::Random& random) {
    for (int n = static_cast<int>(list.size()); n >= 2;) {
      const int r = random.Range(0, n);
      --n;
      using std::swap;
      swap(list[static_cast<std::size_t>(n)], list[static_cast<std::size_t>(r)]);
    }
    return list;
  }

  /// Same length and every pair of items compares equal, in order.
  template <typename T>
  static bool IsSameWith(const std::vector<T>& list1, const std::vector<T>& list2) {
    if (list1.size() != list2.size()) return false;
    for (std::size_t i = 0; i < list1.size(); ++i) {
      if (list1[i] < list2[i] || list2[i] < list1[i]) return false;
    }
    return true;
  }

  /// The item at `index`, or the default value outside [0, count).
  template <typename T>
  static T GetOrDefault(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return T{};
    return list[static_cast<std::size_t>(index)];
  }

  /// Stable: items that compare equal keep their order.
  template <typename T>
  static void BubbleSort(std::vector<T>& list) {
    const std::size_t count = list.size();
    if (count < 2) return;
    for (std::size_t i = 0; i + 1 < count; ++i) {
      for (std::size_t j = 0; j + 1 < count - i; ++j) {
        if (list[j + 1] < list[j]) std::swap(list[j], list[j + 1]);
      }
    }
  }

  /// `count` items from distinct places of the list, in draw order. A list shorter than `count` comes
  /// back whole and unchanged; a count of 0 or less gives an empty list.
  template <typename T>
  static std::vector<T> RandomCount(const std::vector<T>& list, int count, Engine::Random& random) {
    if (static_cast<long long>(list.size()) < count) return list;
    std::vector<T> working = list;
    std::vector<T> result;
    for (int i = 0; i < count; ++i) {
      const int r = random.Range(0, static_cast<int>(working.size()));
      result.push_back(std::move(working[static_cast<std::size_t>(r)]));
      working.erase(working.begin() + r);
    }
    return result;
  }
};

}  // namespace Zorvek::Runtime::Core
