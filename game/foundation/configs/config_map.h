#pragma once

#include <initializer_list>
#include <utility>

#include "framework/core/serialized_dictionary.h"

namespace Models::Configs {

/// The base of the tables' stored maps (attribute values, entry values, grade weights): authored as the
/// two lists `keyData` and `valueData`, walked in the order of their pairs.
template <typename K, typename V>
class ConfigMap : public Zorvek::Runtime::Core::SerializedDictionary<K, V> {
 public:
  ConfigMap() = default;
  ConfigMap(std::initializer_list<std::pair<K, V>> pairs) {
    for (const auto& [key, value] : pairs) (*this)[key] = value;
  }
};

}  // namespace Models::Configs
