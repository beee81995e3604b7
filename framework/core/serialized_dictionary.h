#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/content/field_kinds.h"
#include "engine/content/fields.h"
#include "engine/core/log.h"

namespace Zorvek::Runtime::Core {

template <typename D>
class SerializedDictionaryKind;

/// A dictionary that authored data stores as two parallel lists, `keyData` and `valueData`: the lists are
/// written from the dictionary before a save and the dictionary is rebuilt from them after a load. At run
/// time it is an ordinary dictionary that keeps its entries in the order they were added. Each stored map
/// derives a concrete type of its own from it.
template <typename TKey, typename TValue>
class SerializedDictionary : public tsl::ordered_map<TKey, TValue> {
 public:
  using Map = tsl::ordered_map<TKey, TValue>;
  using KeyType = TKey;
  using ValueType = TValue;

  /// Rewrites both lists from the dictionary, in its order; the lists are reused, not replaced.
  void OnBeforeSerialize() {
    keyData.clear();
    valueData.clear();
    for (const auto& [key, value] : static_cast<const Map&>(*this)) {
      keyData.push_back(key);
      valueData.push_back(value);
    }
  }

  /// Rebuilds the dictionary from the lists, pairing them index by index while both have an entry. A key
  /// stored twice keeps its first place and takes its last value; the surplus of the longer list stays in
  /// it, unused, until the next OnBeforeSerialize. The lists are not changed.
  void OnAfterDeserialize() {
    Map::clear();
    const std::size_t pairs = std::min(keyData.size(), valueData.size());
    for (std::size_t i = 0; i < pairs; ++i) (*this)[keyData[i]] = valueData[i];
  }

  const std::vector<TKey>& KeyData() const { return keyData; }
  const std::vector<TValue>& ValueData() const { return valueData; }
  /// Sets the stored lists as a load would, then rebuilds the dictionary from them.
  void Load(std::vector<TKey> keys, std::vector<TValue> values) {
    keyData = std::move(keys);
    valueData = std::move(values);
    OnAfterDeserialize();
  }

 protected:
  SerializedDictionary() = default;

 private:
  template <typename D>
  friend class SerializedDictionaryKind;

  std::vector<TKey> keyData;
  std::vector<TValue> valueData;
};

/// A concrete map derived from a SerializedDictionary.
template <typename D>
concept SerializedMap = requires {
  typename D::KeyType;
  typename D::ValueType;
} && std::derived_from<D, SerializedDictionary<typename D::KeyType, typename D::ValueType>>;

/// How a stored map is authored: `{keyData: [...], valueData: [...]}`. Loading rebuilds the dictionary and
/// warns once per file when the lists are uneven; writing and cloning go through the dictionary, as a save
/// would, so a clone holds the original's entries (references into the cloned tree pointing into the clone).
template <typename D>
class SerializedDictionaryKind final : public Engine::FieldKind {
 public:
  using K = typename D::KeyType;
  using V = typename D::ValueType;

  std::string Expected() const override { return "a map of keyData, valueData"; }

  void Read(const Engine::DataNode& node, void* value, const Engine::ReadContext& context,
            const Engine::FieldPath& path) const override {
    auto& map = *static_cast<D*>(value);
    if (node.IsNull()) {
      map.Load({}, {});
      return;
    }
    if (!node.IsMap()) {
      context.Fail(node, path, Expected());
      return;
    }
    StoredFields().Read(node, value, context, path);
    // A template's fields are read when its file is checked (asset addresses are checked then) and again
    // for every instance; tables are read once. The warning comes with the first reading only.
    const bool checking = context.assets || !context.refs;
    if (checking && map.keyData.size() != map.valueData.size()) {
      Engine::Log::Warning("{}: {}: keyData has {} entries and valueData {}; only the first {} pairs are used",
                           node.Where(), path.ToString(), map.keyData.size(), map.valueData.size(),
                           std::min(map.keyData.size(), map.valueData.size()));
    }
    map.OnAfterDeserialize();
  }

  Engine::DataNode Write(const void* value, const Engine::WriteContext& context) const override {
    const auto& map = *static_cast<const D*>(value);
    Engine::DataNode keys = Engine::DataNode::List();
    Engine::DataNode values = Engine::DataNode::List();
    for (const auto& [key, item] : static_cast<const typename D::Map&>(map)) {
      keys.Push(Engine::KindOf<K>().Write(&key, context));
      values.Push(Engine::KindOf<V>().Write(&item, context));
    }
    Engine::DataNode written = Engine::DataNode::Map();
    written.Set("keyData", std::move(keys));
    written.Set("valueData", std::move(values));
    return written;
  }

  void Copy(const void* from, void* to, const Engine::CopyContext& context) const override {
    const auto& source = *static_cast<const D*>(from);
    auto& target = *static_cast<D*>(to);
    std::vector<K> keys(source.size());
    std::vector<V> values(source.size());
    std::size_t i = 0;
    for (const auto& [key, item] : static_cast<const typename D::Map&>(source)) {
      Engine::KindOf<K>().Copy(&key, &keys[i], context);
      Engine::KindOf<V>().Copy(&item, &values[i], context);
      ++i;
    }
    target.Load(std::move(keys), std::move(values));
  }

 private:
  static const Engine::FieldTable& StoredFields() {
    static const Engine::FieldTable table = [] {
      Engine::FieldTable made;
      made.Add({"keyData", &Engine::KindOf<std::vector<K>>(),
                [](void* owner) -> void* { return &static_cast<D*>(owner)->keyData; }});
      made.Add({"valueData", &Engine::KindOf<std::vector<V>>(),
                [](void* owner) -> void* { return &static_cast<D*>(owner)->valueData; }});
      return made;
    }();
    return table;
  }
};

}  // namespace Zorvek::Runtime::Core

template <Zorvek::Runtime::Core::SerializedMap D>
struct Engine::KindFor<D> {
  using Type = Zorvek::Runtime::Core::SerializedDictionaryKind<D>;
};
