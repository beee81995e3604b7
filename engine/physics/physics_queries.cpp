// Rays and overlaps, answered into the caller's buffer.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/physics/physics.h"
#include "engine/physics/physics_state.h"

namespace Engine {

using namespace PhysicsDetail;

namespace {

// Box2D asserts on a ray without length, and paused bullets cast rays of length 0.
constexpr float kShortestRay = 1e-6f;
constexpr float kSmallestShape = 1e-6f;

bool Seen(const ColliderState* c, LayerMask mask) {
  return c && (mask & PhysicsLayers::Bit(c->layer)) && !c->component->IsDestroyed();
}

/// Keeps a hit, one per collider: the nearest of a chain's segments.
void Gather(std::vector<RayScratch>& hits, const ColliderState& c, const b2RayCastInput& input,
            const b2RayCastOutput& output, float length) {
  const b2Vec2 point = (1.0f - output.fraction) * input.p1 + output.fraction * input.p2;
  const float distance = output.fraction * length;
  for (RayScratch& seen : hits) {
    if (seen.hit.collider != c.component) continue;
    if (distance < seen.hit.distance)
      seen.hit = {c.component, seen.hit.entity, {point.x, point.y}, {output.normal.x, output.normal.y}, distance};
    return;
  }
  hits.push_back(
      {{c.component, &c.component->GetEntity(), {point.x, point.y}, {output.normal.x, output.normal.y}, distance},
       c.id});
}

/// Gathers every hit by walking Box2D's tree, testing the shape of a collider only when the mask sees it.
struct TreeRay final {
  TreeRay(const b2BroadPhase& tree, std::vector<RayScratch>& hits, LayerMask mask, float length)
      : tree(tree), hits(hits), mask(mask), length(length) {}

  float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
    const auto* proxy = static_cast<const b2FixtureProxy*>(tree.GetUserData(proxyId));
    const b2Fixture* fixture = proxy->fixture;
    const ColliderState* c = ColliderOf(fixture);
    if (!Seen(c, mask)) return input.maxFraction;
    b2RayCastOutput output;
    if (fixture->RayCast(&output, input, proxy->childIndex)) Gather(hits, *c, input, output, length);
    return input.maxFraction;
  }

  const b2BroadPhase& tree;
  std::vector<RayScratch>& hits;
  LayerMask mask;
  float length;
};

void TreeRaycast(State& s, const b2RayCastInput& input, LayerMask mask, float length, std::vector<RayScratch>& hits) {
  const b2BroadPhase& tree = s.world->GetContactManager().m_broadPhase;
  TreeRay ray(tree, hits, mask, length);
  tree.RayCast(&ray, input);
}

// The grid aims at few shapes a cell; a world whose shapes crowd a few cells all the same (one far from
// the rest stretches the grid) is left to the tree.
constexpr int kMostCellsASide = 128;
constexpr int kMostShapesACell = 48;
constexpr float kGridMargin = 1e-3f;

/// The cell of the grid along one axis that holds `at`, the nearest one for a place outside the grid.
int CellAlong(const RayGrid& g, float at, int axis) {
  const int cells = axis == 0 ? g.columns : g.rows;
  return static_cast<int>(std::clamp(std::floor((at - g.origin[axis]) / g.cell), 0.0f, static_cast<float>(cells - 1)));
}

/// Calls `visit` with each cell that the box from `low` to `high` covers, row by row.
template <typename Visit>
void EachCell(const RayGrid& g, glm::vec2 low, glm::vec2 high, Visit&& visit) {
  const int x0 = CellAlong(g, low.x, 0), x1 = CellAlong(g, high.x, 0);
  const int y0 = CellAlong(g, low.y, 1), y1 = CellAlong(g, high.y, 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) visit(y * g.columns + x);
  }
}

/// The shape's bounds where its body stands, a little wider, so that a ray that grazes it is never turned
/// away by rounding; false when they are not finite.
bool Bounds(RayGrid::Entry& e) {
  b2AABB box;
  e.shape->ComputeAABB(&box, e.body->GetTransform(), e.child);
  e.lower = glm::vec2(box.lowerBound.x, box.lowerBound.y) - kGridMargin;
  e.upper = glm::vec2(box.upperBound.x, box.upperBound.y) + kGridMargin;
  return std::isfinite(e.lower.x) && std::isfinite(e.lower.y) && std::isfinite(e.upper.x) && std::isfinite(e.upper.y);
}

/// Lists every enabled shape, with its layer's list; the bounds of shapes on static bodies are kept with them.
bool ListShapes(State& s) {
  RayGrid& g = s.rayGrid;
  g.listedFrom = s.layoutVersion;
  g.entries.clear();
  for (const auto& c : s.colliders) {
    for (b2Fixture* fixture : c->fixtures) {
      const b2Body* body = fixture->GetBody();
      // A disabled body's shapes are out of Box2D's tree: rays do not see them.
      if (!body->IsEnabled()) continue;
      const b2Shape* shape = fixture->GetShape();
      for (int child = 0; child < shape->GetChildCount(); ++child) {
        RayGrid::Entry& e = g.entries.emplace_back();
        e.fixture = fixture;
        e.body = body;
        e.shape = shape;
        e.collider = c.get();
        e.child = child;
        e.still = body->GetType() == b2_staticBody;
        if (!Bounds(e)) {
          g.listedFrom = ~std::uint64_t{0};
          return false;
        }
      }
    }
  }
  for (std::vector<int>& layer : g.layers) layer.clear();
  for (int i = 0; i < static_cast<int>(g.entries.size()); ++i) {
    const int layer = g.entries[static_cast<std::size_t>(i)].collider->layer;
    if (layer >= 0 && layer < static_cast<int>(g.layers.size())) g.layers[static_cast<std::size_t>(layer)].push_back(i);
  }
  g.seen.assign(g.entries.size(), 0);
  g.ray = 0;
  return true;
}

/// Sorts every enabled shape's bounds into the grid's cells; false when the grid would not help. After
/// bodies have only moved, the list stands and only the moving shapes' bounds are found again.
bool BuildRayGrid(State& s) {
  RayGrid& g = s.rayGrid;
  g.builtFrom = s.shapesVersion;
  g.columns = g.rows = 0;
  if (g.listedFrom != s.layoutVersion) {
    if (!ListShapes(s)) return false;
  } else {
    for (RayGrid::Entry& e : g.entries) {
      if (!e.still && !Bounds(e)) {
        g.listedFrom = ~std::uint64_t{0};
        return false;
      }
    }
  }
  if (g.entries.empty()) return true;
  glm::vec2 lower(std::numeric_limits<float>::max());
  glm::vec2 upper(std::numeric_limits<float>::lowest());
  for (const RayGrid::Entry& e : g.entries) {
    lower = glm::min(lower, e.lower);
    upper = glm::max(upper, e.upper);
  }
  const glm::vec2 extent = glm::max(upper - lower, glm::vec2(1e-3f));
  const float count = static_cast<float>(g.entries.size());
  // Cells of about a quarter of the area a shape would have if they were spread evenly: shapes crowd where
  // the fighting is, and that is where most rays fly.
  const float cell = std::max(0.5f * std::sqrt(extent.x * extent.y / count),
                              std::max(extent.x, extent.y) / static_cast<float>(kMostCellsASide));
  g.origin = lower;
  g.cell = cell;
  g.columns = std::clamp(static_cast<int>(extent.x / cell) + 1, 1, kMostCellsASide);
  g.rows = std::clamp(static_cast<int>(extent.y / cell) + 1, 1, kMostCellsASide);
  g.starts.assign(static_cast<std::size_t>(g.columns * g.rows + 1), 0);
  for (const RayGrid::Entry& e : g.entries) {
    EachCell(g, e.lower, e.upper, [&](int cell) { ++g.starts[static_cast<std::size_t>(cell + 1)]; });
  }
  int most = 0;
  for (std::size_t i = 1; i < g.starts.size(); ++i) {
    most = std::max(most, g.starts[i]);
    g.starts[i] += g.starts[i - 1];
  }
  if (most > kMostShapesACell) {
    g.columns = g.rows = 0;
    return false;
  }
  g.items.resize(static_cast<std::size_t>(g.starts.back()));
  std::vector<int>& fill = s.rayGridFill;
  fill.assign(g.starts.begin(), g.starts.end() - 1);
  for (int i = 0; i < static_cast<int>(g.entries.size()); ++i) {
    const RayGrid::Entry& e = g.entries[static_cast<std::size_t>(i)];
    EachCell(g, e.lower, e.upper,
             [&](int cell) { g.items[static_cast<std::size_t>(fill[static_cast<std::size_t>(cell)]++)] = i; });
  }
  return true;
}

/// The next stamp of the grid's entries, for one query.
std::uint32_t NextStamp(RayGrid& g) {
  if (++g.ray == 0) {
    std::fill(g.seen.begin(), g.seen.end(), 0u);
    g.ray = 1;
  }
  return g.ray;
}

/// Gathers every hit from the shapes of the cells the ray crosses, walked in order from its start.
void GridRaycast(State& s, const b2RayCastInput& input, LayerMask mask, float length, std::vector<RayScratch>& hits) {
  RayGrid& g = s.rayGrid;
  if (g.entries.empty()) return;
  NextStamp(g);
  const glm::vec2 p1(input.p1.x, input.p1.y);
  const glm::vec2 d(input.p2.x - input.p1.x, input.p2.y - input.p1.y);
  const glm::vec2 low = glm::min(p1, p1 + d);
  const glm::vec2 high = glm::max(p1, p1 + d);
  // The part of the ray inside the grid.
  const glm::vec2 gridHigh = g.origin + g.cell * glm::vec2(static_cast<float>(g.columns), static_cast<float>(g.rows));
  // One division an axis: the rest multiply by its reciprocal.
  const glm::vec2 inverse(d.x != 0 ? 1.0f / d.x : 0.0f, d.y != 0 ? 1.0f / d.y : 0.0f);
  float enter = 0;
  float leave = 1;
  for (int axis = 0; axis < 2; ++axis) {
    if (d[axis] == 0) {
      if (p1[axis] < g.origin[axis] || p1[axis] > gridHigh[axis]) return;
      continue;
    }
    float t0 = (g.origin[axis] - p1[axis]) * inverse[axis];
    float t1 = (gridHigh[axis] - p1[axis]) * inverse[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
  }
  if (enter > leave) return;
  const glm::vec2 from = p1 + d * enter;
  const float perCell = 1.0f / g.cell;
  int x = std::clamp(static_cast<int>((from.x - g.origin.x) * perCell), 0, g.columns - 1);
  int y = std::clamp(static_cast<int>((from.y - g.origin.y) * perCell), 0, g.rows - 1);
  const int stepX = d.x > 0 ? 1 : (d.x < 0 ? -1 : 0);
  const int stepY = d.y > 0 ? 1 : (d.y < 0 ? -1 : 0);
  constexpr float kNever = std::numeric_limits<float>::infinity();
  const auto boundary = [&](int index, int step, int axis) {
    if (step == 0) return kNever;
    const float edge = g.origin[axis] + g.cell * static_cast<float>(step > 0 ? index + 1 : index);
    return (edge - p1[axis]) * inverse[axis];
  };
  float nextX = boundary(x, stepX, 0);
  float nextY = boundary(y, stepY, 1);
  const float deltaX = stepX ? g.cell * std::abs(inverse.x) : kNever;
  const float deltaY = stepY ? g.cell * std::abs(inverse.y) : kNever;
  // A ray that stays in its first cell meets each of its shapes once: no need to mark them.
  const bool oneCell = std::min(nextX, nextY) > leave;
  for (;;) {
    const int cell = y * g.columns + x;
    for (int k = g.starts[static_cast<std::size_t>(cell)]; k < g.starts[static_cast<std::size_t>(cell + 1)]; ++k) {
      const auto index = static_cast<std::size_t>(g.items[static_cast<std::size_t>(k)]);
      if (!oneCell) {
        if (g.seen[index] == g.ray) continue;
        g.seen[index] = g.ray;
      }
      const RayGrid::Entry& e = g.entries[index];
      if (e.lower.x > high.x || e.lower.y > high.y || e.upper.x < low.x || e.upper.y < low.y) continue;
      if (!Seen(e.collider, mask)) continue;
      b2RayCastOutput output;
      if (e.fixture->RayCast(&output, input, e.child)) Gather(hits, *e.collider, input, output, length);
    }
    // On to the cell whose side the ray crosses first, while that crossing is on the ray.
    if (std::min(nextX, nextY) > leave) break;
    if (nextX < nextY) {
      x += stepX;
      nextX += deltaX;
      if (x < 0 || x >= g.columns) break;
    } else {
      y += stepY;
      nextY += deltaY;
      if (y < 0 || y >= g.rows) break;
    }
  }
}

void SortHits(std::vector<RayScratch>& hits) {
  std::sort(hits.begin(), hits.end(), [](const RayScratch& a, const RayScratch& b) {
    return a.hit.distance != b.hit.distance ? a.hit.distance < b.hit.distance : a.id < b.id;
  });
}

/// Collects the colliders whose shapes overlap a query shape, each once, until the buffer is full.
struct OverlapGatherer final : b2QueryCallback {
  bool ReportFixture(b2Fixture* fixture) override {
    const ColliderState* c = ColliderOf(fixture);
    if (!Seen(c, mask)) return true;
    for (int i = 0; i < count; ++i) {
      if (found[i] == c->component) return true;
    }
    const b2Shape& shape = *fixture->GetShape();
    const b2Transform& at = fixture->GetBody()->GetTransform();
    for (int child = 0; child < shape.GetChildCount(); ++child) {
      if (b2TestOverlap(&query, 0, &shape, child, queryAt, at)) {
        found[count++] = c->component;
        break;
      }
    }
    return count < static_cast<int>(found.size());
  }

  const b2Shape& query;
  b2Transform queryAt;
  LayerMask mask;
  std::span<Collider*> found;
  int count = 0;

  OverlapGatherer(const b2Shape& query, LayerMask mask, std::span<Collider*> found)
      : query(query), mask(mask), found(found) {
    queryAt.SetIdentity();
  }
};

int TreeOverlap(b2World* world, const b2Shape& shape, LayerMask mask, std::span<Collider*> found) {
  OverlapGatherer gatherer(shape, mask, found);
  b2AABB bounds;
  shape.ComputeAABB(&bounds, gatherer.queryAt, 0);
  world->QueryAABB(&gatherer, bounds);
  return gatherer.count;
}

// A query whose layers hold at most this many shapes looks at each of them instead of at the cells.
constexpr std::size_t kFewShapes = 32;

/// The colliders that overlap the shape, from the grid: the shapes of the query's layers when they are
/// few, else those of the cells its bounds cover.
int GridOverlap(State& s, const b2Shape& query, LayerMask mask, std::span<Collider*> found) {
  RayGrid& g = s.rayGrid;
  if (g.entries.empty()) return 0;
  b2Transform queryAt;
  queryAt.SetIdentity();
  b2AABB bounds;
  query.ComputeAABB(&bounds, queryAt, 0);
  const glm::vec2 low(bounds.lowerBound.x, bounds.lowerBound.y);
  const glm::vec2 high(bounds.upperBound.x, bounds.upperBound.y);
  if (!std::isfinite(low.x) || !std::isfinite(low.y) || !std::isfinite(high.x) || !std::isfinite(high.y)) return 0;
  const std::uint32_t stamp = NextStamp(g);
  if (++s.overlaps == 0) {
    for (const auto& c : s.colliders) c->foundBy = 0;
    s.overlaps = 1;
  }
  int count = 0;
  const auto test = [&](int index) {
    RayGrid::Entry& e = g.entries[static_cast<std::size_t>(index)];
    if (g.seen[static_cast<std::size_t>(index)] == stamp) return true;
    g.seen[static_cast<std::size_t>(index)] = stamp;
    if (e.lower.x > high.x || e.lower.y > high.y || e.upper.x < low.x || e.upper.y < low.y) return true;
    ColliderState* c = e.collider;
    if (c->foundBy == s.overlaps || !Seen(c, mask)) return true;
    if (!b2TestOverlap(&query, 0, e.fixture->GetShape(), e.child, queryAt, e.fixture->GetBody()->GetTransform())) {
      return true;
    }
    c->foundBy = s.overlaps;
    found[static_cast<std::size_t>(count++)] = c->component;
    return count < static_cast<int>(found.size());
  };
  std::size_t inLayers = 0;
  for (std::size_t layer = 0; layer < g.layers.size(); ++layer) {
    if (mask & PhysicsLayers::Bit(static_cast<int>(layer))) inLayers += g.layers[layer].size();
  }
  if (inLayers <= kFewShapes) {
    for (std::size_t layer = 0; layer < g.layers.size(); ++layer) {
      if (!(mask & PhysicsLayers::Bit(static_cast<int>(layer)))) continue;
      for (int index : g.layers[layer]) {
        if (!test(index)) return count;
      }
    }
    return count;
  }
  bool full = false;
  EachCell(g, low, high, [&](int cell) {
    for (int k = g.starts[static_cast<std::size_t>(cell)]; !full && k < g.starts[static_cast<std::size_t>(cell + 1)];
         ++k) {
      full = !test(g.items[static_cast<std::size_t>(k)]);
    }
  });
  return count;
}

int Overlap(State& s, const b2Shape& shape, LayerMask mask, std::span<Collider*> found) {
  if (!s.world || found.empty()) return 0;
  if (s.rayGrid.builtFrom != s.shapesVersion) s.rayGridUsable = BuildRayGrid(s);
  if (!s.rayGridUsable) return TreeOverlap(s.world, shape, mask, found);
  const int count = GridOverlap(s, shape, mask, found);
#ifndef NDEBUG
  // Debug builds ask Box2D's tree too, for the same set when neither filled its buffer.
  if (count < static_cast<int>(found.size())) {
    s.overlapCheck.assign(found.size(), nullptr);
    const int tree = TreeOverlap(s.world, shape, mask, s.overlapCheck);
    bool same = tree == count;
    for (int i = 0; same && i < count; ++i) {
      same = std::find(s.overlapCheck.begin(), s.overlapCheck.begin() + tree, found[static_cast<std::size_t>(i)]) !=
             s.overlapCheck.begin() + tree;
    }
    if (!same) {
      throw std::logic_error(
          "Physics: the grid and Box2D's tree find different overlaps; a change of shapes was missed");
    }
  }
#endif
  return count;
}

}  // namespace

int Physics::Raycast(glm::vec2 origin, glm::vec2 direction, float distance, LayerMask mask,
                     std::span<RaycastHit> hits) {
  State& s = *_state;
  const float length = glm::length(direction);
  if (!s.world || hits.empty() || !(distance >= kShortestRay) || !(length >= kShortestRay) ||
      !std::isfinite(distance) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) {
    return 0;
  }
  const glm::vec2 end = origin + direction / length * distance;
  b2RayCastInput input;
  input.p1 = {origin.x, origin.y};
  input.p2 = {end.x, end.y};
  input.maxFraction = 1.0f;
  s.rayHits.clear();
  if (s.rayGrid.builtFrom != s.shapesVersion) s.rayGridUsable = BuildRayGrid(s);
  if (s.rayGridUsable) {
    GridRaycast(s, input, mask, distance, s.rayHits);
  } else {
    TreeRaycast(s, input, mask, distance, s.rayHits);
  }
  SortHits(s.rayHits);
#ifndef NDEBUG
  // Debug builds ask Box2D's tree too: a grid that missed a move or a shape would answer differently.
  if (s.rayGridUsable) {
    s.rayCheck.clear();
    TreeRaycast(s, input, mask, distance, s.rayCheck);
    SortHits(s.rayCheck);
    bool same = s.rayCheck.size() == s.rayHits.size();
    for (std::size_t i = 0; same && i < s.rayHits.size(); ++i) {
      same = s.rayCheck[i].hit.collider == s.rayHits[i].hit.collider &&
             s.rayCheck[i].hit.distance == s.rayHits[i].hit.distance;
    }
    if (!same) throw std::logic_error("Physics: the ray grid and Box2D's tree disagree; a change of shapes was missed");
  }
#endif
  const int count = static_cast<int>(std::min(s.rayHits.size(), hits.size()));
  for (int i = 0; i < count; ++i) hits[i] = s.rayHits[i].hit;
  return count;
}

int Physics::OverlapCircle(glm::vec2 center, float radius, LayerMask mask, std::span<Collider*> found) {
  if (!(radius >= kSmallestShape) || !std::isfinite(radius)) return 0;
  b2CircleShape circle;
  circle.m_p = {center.x, center.y};
  circle.m_radius = radius;
  return Overlap(*_state, circle, mask, found);
}

int Physics::OverlapBox(glm::vec2 center, glm::vec2 size, float angle, LayerMask mask, std::span<Collider*> found) {
  if (!(std::abs(size.x) >= kSmallestShape) || !(std::abs(size.y) >= kSmallestShape) || !std::isfinite(size.x) ||
      !std::isfinite(size.y)) {
    return 0;
  }
  b2PolygonShape box;
  box.SetAsBox(std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f, {center.x, center.y}, glm::radians(angle));
  return Overlap(*_state, box, mask, found);
}

}  // namespace Engine
