/*
 * Reads lists of points from content nodes and writes them back, refusing lists that fail a
 * subclass's check. Read gathers the whole list in a temporary vector and passes it to Fault. An
 * empty answer moves the points into the field; any other is reported and the field keeps what it
 * had. Write checks nothing.
 */
#include "engine/physics/physics_fields.h"

#include <fmt/format.h>

namespace Engine {

void PointsKind::Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const {
  if (!node.IsList()) {
    context.Fail(node, path, Expected());
    return;
  }
  std::vector<glm::vec2> read(node.items.size());
  for (std::size_t i = 0; i < node.items.size(); ++i) {
    KindOf<glm::vec2>().Read(node.items[i], &read[i], context, path.Item(static_cast<int>(i)));
  }
  if (const std::string fault = Fault(read); !fault.empty()) {
    context.Fail(node, path, Expected(), fault);
    return;
  }
  *static_cast<std::vector<glm::vec2>*>(value) = std::move(read);
}

DataNode PointsKind::Write(const void* value, const WriteContext& context) const {
  DataNode list = DataNode::List();
  for (const glm::vec2& point : *static_cast<const std::vector<glm::vec2>*>(value)) {
    list.Push(KindOf<glm::vec2>().Write(&point, context));
  }
  return list;
}

std::string PolygonPointsKind::Fault(const std::vector<glm::vec2>& points) const {
  const std::size_t n = points.size();
  if (n < 3 || n > 8) return fmt::format("{} points", n);
  // Convex: every turn from one side to the next goes the same way, and none is straight.
  int sign = 0;
  // The cross product of two neighbouring sides gives the turn. The square (0,0), (1,0), (1,1),
  // (0,1) yields 1 at each corner; listed clockwise it yields -1 throughout and passes too.
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 a = points[(i + 1) % n] - points[i];
    const glm::vec2 b = points[(i + 2) % n] - points[(i + 1) % n];
    const float turn = a.x * b.y - a.y * b.x;
    const int s = turn > 1e-6f ? 1 : turn < -1e-6f ? -1 : 0;
    if (s == 0) return fmt::format("a straight or doubled corner at point {}", (i + 1) % n);
    if (sign != 0 && s != sign) return "a concave outline";
    sign = s;
  }
  return {};
}

std::string ChainPointsKind::Fault(const std::vector<glm::vec2>& points) const {
  return points.size() < 2 ? fmt::format("{} points", points.size()) : std::string();
}

}  // namespace Engine
