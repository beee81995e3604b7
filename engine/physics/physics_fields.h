#pragma once

// How the colliders' point lists are read from content: checked where they are read, so that a polygon
// of 9 corners or a chain of one point is an error naming its file and line.

#include <string>

#include "engine/content/field_kinds.h"
#include "engine/physics/collider.h"

namespace Engine {

/// A list of [x, y] points checked by `Accepts`.
class PointsKind : public FieldKind {
 public:
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override;
  DataNode Write(const void* value, const WriteContext& context) const override;
  void Copy(const void* from, void* to, const CopyContext&) const override {
    *static_cast<std::vector<glm::vec2>*>(to) = *static_cast<const std::vector<glm::vec2>*>(from);
  }

 protected:
  /// Empty when the points will do, else what is wrong with them.
  virtual std::string Fault(const std::vector<glm::vec2>& points) const = 0;
};

class PolygonPointsKind final : public PointsKind {
 public:
  std::string Expected() const override { return "3 to 8 points ([x, y]) round a convex polygon"; }

 protected:
  std::string Fault(const std::vector<glm::vec2>& points) const override;
};

class ChainPointsKind final : public PointsKind {
 public:
  std::string Expected() const override { return "a list of 2 or more points ([x, y])"; }

 protected:
  std::string Fault(const std::vector<glm::vec2>& points) const override;
};

template <>
struct KindFor<PolygonPoints> {
  using Type = PolygonPointsKind;
};
template <>
struct KindFor<ChainPoints> {
  using Type = ChainPointsKind;
};

}  // namespace Engine
