#pragma once

#include <memory>

#include "game/foundation/configs/config_map.h"
#include "game/foundation/items/attribute_type.h"

namespace Models {

/// A set of attribute values, in the order authored: a character's base values, a weapon's features.
class AttributeValues : public Configs::ConfigMap<Enums::AttributeType, float> {
 public:
  using Base = Configs::ConfigMap<Enums::AttributeType, float>;
  using Base::Base;
  AttributeValues Clone() const { return *this; }
};

}  // namespace Models

// A shared map (a weapon's features, carried by every piece of its type) is authored inline, as the map.
template <>
struct Engine::KindFor<std::shared_ptr<Models::AttributeValues>> {
  class Type final : public Engine::FieldKind {
   public:
    std::string Expected() const override { return KindOf<Models::AttributeValues>().Expected(); }
    void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override {
      auto read = std::make_shared<Models::AttributeValues>();
      KindOf<Models::AttributeValues>().Read(node, read.get(), context, path);
      *static_cast<std::shared_ptr<Models::AttributeValues>*>(value) = std::move(read);
    }
    DataNode Write(const void* value, const WriteContext& context) const override {
      const auto& map = *static_cast<const std::shared_ptr<Models::AttributeValues>*>(value);
      return map ? KindOf<Models::AttributeValues>().Write(map.get(), context) : DataNode::Map();
    }
    void Copy(const void* from, void* to, const CopyContext&) const override {
      const auto& source = *static_cast<const std::shared_ptr<Models::AttributeValues>*>(from);
      *static_cast<std::shared_ptr<Models::AttributeValues>*>(to) =
          std::make_shared<Models::AttributeValues>(source ? *source : Models::AttributeValues{});
    }
  };
};
