#pragma once

// The kinds of authored references: to entities and components of the same file, and to assets by address.
// Included by field_kinds.h.

#include <string>
#include <type_traits>

#include <fmt/format.h>

#include "engine/content/asset_ref.h"
#include "engine/content/fields.h"
#include "engine/core/ref.h"

namespace Engine {

// Kept dependent so that Entity need only be complete where a reference kind is used.
template <typename T, typename E>
T* ComponentOn(E* entity) {
  return entity->template GetComponent<T>();
}

/// A reference to an entity of the same file, or to a component on one: written as the entity's `id`.
template <typename T>
class RefKind final : public FieldKind {
 public:
  std::string Expected() const override {
    if constexpr (std::is_same_v<T, Entity>) {
      return "the id of an entity in this file";
    } else {
      return "the id of an entity with a " + TypeLabel(typeid(T)) + " in this file";
    }
  }
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override {
    auto& ref = *static_cast<Ref<T>*>(value);
    if (node.IsNull()) {
      ref.Reset();
      return;
    }
    if (!node.IsScalar() || !context.refs) {
      context.Fail(node, path, context.refs ? Expected() : "no reference here (only entity files hold them)");
      return;
    }
    const RefLookup::Target target = context.refs->Find(context.scope, node.text);
    if (!target.found) {
      context.Fail(node, path, Expected());
      return;
    }
    if constexpr (std::is_same_v<T, Entity>) {
      if (target.entity) ref = Ref<T>(target.entity);
    } else {
      if (!target.entity) {
        if (!AnyTypeIsA(target.types, typeid(T))) context.Fail(node, path, Expected());
        return;
      }
      T* component = ComponentOn<T>(target.entity);
      if (!component) {
        context.Fail(node, path, Expected());
        return;
      }
      ref = Ref<T>(component);
    }
  }
  DataNode Write(const void* value, const WriteContext& context) const override {
    const auto& ref = *static_cast<const Ref<T>*>(value);
    const T* target = ref.TryGet();
    if (!target || !context.idOf) return {};
    const Object* object;
    if constexpr (std::is_base_of_v<Object, T>) {
      object = target;
    } else {
      object = dynamic_cast<const Object*>(target);
    }
    std::string id = object ? context.idOf(*object) : std::string();
    return id.empty() ? DataNode{} : DataNode::Scalar(std::move(id));
  }
  void Copy(const void* from, void* to, const CopyContext& context) const override {
    const auto& source = *static_cast<const Ref<T>*>(from);
    auto& target = *static_cast<Ref<T>*>(to);
    target = source;
    T* raw = source.TryGet();
    if (!raw) return;
    const Object* object;
    if constexpr (std::is_base_of_v<Object, T>) {
      object = raw;
    } else {
      object = dynamic_cast<const Object*>(raw);
    }
    // A reference into the cloned tree points into the clone; one that leaves it stays as it was.
    if (Object* mapped = context.Remapped(object)) target = Ref<T>(dynamic_cast<T*>(mapped));
  }
};

template <typename T>
class AssetRefKind final : public FieldKind {
 public:
  std::string Expected() const override { return std::string(AssetTraits<T>::label); }
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override {
    auto& ref = *static_cast<AssetRef<T>*>(value);
    if (node.IsNull() || (node.IsScalar() && node.text.empty())) {
      ref = {};
      return;
    }
    if (!node.IsScalar()) {
      context.Fail(node, path, Expected());
      return;
    }
    AssetRef<T> read(node.text);
    if (context.assets && !context.assets->Exists(read.Address())) {
      context.Fail(node, path, Expected(), fmt::format("\"{}\"", read.Address()));
      return;
    }
    ref = std::move(read);
  }
  DataNode Write(const void* value, const WriteContext&) const override {
    const auto& ref = *static_cast<const AssetRef<T>*>(value);
    return ref.IsEmpty() ? DataNode{} : DataNode::Scalar(ref.Address());
  }
  void Copy(const void* from, void* to, const CopyContext&) const override {
    *static_cast<AssetRef<T>*>(to) = *static_cast<const AssetRef<T>*>(from);
  }
};

}  // namespace Engine
