#pragma once

#include <tsl/ordered_map.h>

#include "engine/content/field_kinds.h"

namespace Models::Configs {

/// The base of the tables' ordered maps (attribute values, entry values, grade weights): authored as a
/// YAML map, walked in the order written.
template <typename K, typename V>
using ConfigMap = tsl::ordered_map<K, V>;

/// The content kind of a map type derived from ConfigMap<K, V>.
template <typename Map>
using ConfigMapKind = Engine::MapKind<typename Map::key_type, typename Map::mapped_type, Map>;

}  // namespace Models::Configs
