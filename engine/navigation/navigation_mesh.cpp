/*
 * Bakes a flat rectangle less its obstacles into a Detour mesh with Recast, and answers position,
 * path and random point queries on it. A fresh bake and bytes read back through FromData both pass
 * through Open, which builds the MeshState that the queries run on. Each query first snaps its
 * points to the mesh with Snap, then works on polygon references. The queries are const but write
 * to buffers shared through the state, so calls on one mesh must not overlap.
 */
#include "engine/navigation/navigation_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/navigation/navigation_bake_settings.h"

namespace Engine {
namespace NavigationDetail {

// The longest run of polygons findPath may return; a longer route keeps its first 512 and ends as
// Partial.
constexpr int kMaxPolys = 512;
constexpr int kMaxCorners = 256;
// The size of the search's node pool. When it runs out, findPath reports DT_OUT_OF_NODES and gives
// the best route so far.
constexpr int kQueryNodes = 4096;
// The flag Bake sets on walkable polygons and the query filter asks for.
constexpr unsigned short kWalkable = 1;

struct MeshState {
  /// The bytes as baked, kept apart from Detour's copy, in which it writes its links.
  std::vector<std::uint8_t> data;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  // Scratch for the queries, so that a warm query does not allocate.
  dtPolyRef polys[kMaxPolys];
  float corners[kMaxCorners * 3];

  // The query refers to the mesh, so it goes first. Either may be null when Open gave up halfway,
  // which Detour's free functions accept.
  ~MeshState() {
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }
};

}  // namespace NavigationDetail

namespace {

using NavigationDetail::MeshState;

// The level's x-y plane is Detour's x-z; the ground lies at height 0.
void ToDetour(glm::vec2 p, float out[3]) {
  out[0] = p.x;
  out[1] = 0.0f;
  out[2] = p.y;
}
// Drops the height, which carries nothing on flat ground.
glm::vec2 FromDetour(const float p[3]) { return {p[0], p[2]}; }

float Distance(glm::vec2 a, const float p[3]) { return glm::length(a - FromDetour(p)); }

/// Recast's intermediate products, freed whatever happens.
struct Products {
  // False turns off Recast's logging and timers.
  rcContext context{false};
  // Each of these allocations may give null; Bake tests them together before the first use.
  rcHeightfield* heightfield = rcAllocHeightfield();
  rcCompactHeightfield* compact = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* polygons = rcAllocPolyMesh();
  ~Products() {
    rcFreeHeightField(heightfield);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polygons);
  }
};

void Require(bool done, const char* step) {
  if (!done) throw std::runtime_error(std::string("the navigation bake failed at ") + step);
}

// Builds a queryable state from mesh bytes, or gives nullptr when they are empty, memory runs out
// or Detour refuses them.
std::unique_ptr<MeshState> Open(std::vector<std::uint8_t> data) {
  auto state = std::make_unique<MeshState>();
  state->data = std::move(data);
  if (state->data.empty()) return nullptr;
  // Detour writes into the tile it is given, so it gets a copy of its own.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(state->data.size()), DT_ALLOC_PERM));
  if (!copy) return nullptr;
  std::memcpy(copy, state->data.data(), state->data.size());
  state->mesh = dtAllocNavMesh();
  // DT_TILE_FREE_DATA hands the copy to the mesh only when init succeeds; after a failure it is
  // still ours to free. The mesh pointer is cleared because the state's destructor runs on return
  // and would free it again.
  if (!state->mesh ||
      dtStatusFailed(state->mesh->init(copy, static_cast<int>(state->data.size()), DT_TILE_FREE_DATA))) {
    if (state->mesh) {
      dtFreeNavMesh(state->mesh);
      state->mesh = nullptr;
    }
    dtFree(copy);
    return nullptr;
  }
  state->query = dtAllocNavMeshQuery();
  if (!state->query || dtStatusFailed(state->query->init(state->mesh, NavigationDetail::kQueryNodes))) return nullptr;
  // A polygon needs this flag to be found or crossed, so one with flags 0 does not exist for the
  // queries.
  state->filter.setIncludeFlags(NavigationDetail::kWalkable);
  state->filter.setExcludeFlags(0);
  return state;
}

/// The nearest point of the mesh within `reach` of `at` and its polygon; false when there is none.
bool Snap(const MeshState& state, glm::vec2 at, float reach, dtPolyRef& ref, float point[3]) {
  // The negated comparison refuses a NaN reach as well as a negative one.
  if (!(reach >= 0.0f) || !std::isfinite(at.x) || !std::isfinite(at.y)) return false;
  float center[3];
  ToDetour(at, center);
  // A reach of 0 still needs a box with some size to find the polygon under the point; the
  // distance test at the end keeps the answer strict.
  const float box = std::max(reach, 1e-3f);
  const float extents[3] = {box, 1.0f, box};
  ref = 0;
  // Finding nothing counts as success in Detour, with the reference left at 0, so both are tested.
  if (dtStatusFailed(state.query->findNearestPoly(center, extents, &state.filter, &ref, point)) || ref == 0) {
    return false;
  }
  // The search box reaches further than the circle at its corners.
  return Distance(at, point) <= reach + 1e-5f;
}

// Detour takes its random source as a plain function without a user pointer, so the generator
// reaches DrawForDetour through this. RandomPoint sets it around its calls and it is null
// otherwise.
thread_local Random* tRandom = nullptr;

float DrawForDetour() {
  // Detour wants [0, 1).
  return std::min(tRandom->Value(), 0.99999994f);
}

}  // namespace

NavigationMesh::NavigationMesh(std::unique_ptr<NavigationDetail::MeshState> state) : _state(std::move(state)) {}
// Defined here because deleting the state needs the full MeshState, which is declared only above.
NavigationMesh::~NavigationMesh() = default;

// Rasterises the ground, cuts out the obstacles, shrinks what is left by the agent's radius, and
// traces it into regions, contours and convex polygons, which Detour packs into its own format.
// Throws std::runtime_error naming the step that failed, and also when no walkable polygon
// remains; it does not return nullptr.
std::unique_ptr<NavigationMesh> NavigationMesh::Bake(const NavigationInput& input, float agentRadius) {
  using Settings = NavigationBakeSettings;
  if (!(agentRadius >= 0.0f) || !std::isfinite(agentRadius)) {
    throw std::runtime_error("the agent's radius is " + std::to_string(agentRadius) + ", not 0 or more");
  }
  if (!(input.max.x > input.min.x && input.max.y > input.min.y)) {
    throw std::runtime_error("the walkable area's size is not positive");
  }
  rcConfig config{};
  config.cs = Settings::kCellSize;
  config.ch = Settings::kCellSize;
  config.walkableSlopeAngle = 45.0f;
  config.walkableHeight = 3;
  config.walkableClimb = 1;
  // Rounded up to whole cells so that the agent never gets less than its radius: 0.32 / 0.05 is
  // 6.4 and gives 7. The small subtraction keeps a quotient such as 0.3 / 0.05 at 6 if float error
  // lifts it slightly above. Radius 0 gives 0 cells.
  config.walkableRadius = static_cast<int>(std::ceil(agentRadius / Settings::kCellSize - 1e-4f));
  // 0 leaves long border edges unsplit.
  config.maxEdgeLen = 0;
  // In cells, so a simplified border may stray about 0.065 units from the traced one.
  config.maxSimplificationError = 1.3f;
  // Both areas count cells: isolated regions under 4 cells are dropped, and regions under 400, one
  // square unit, are merged into a neighbour where possible.
  config.minRegionArea = 4;
  config.mergeRegionArea = 400;
  // 6 is also the most corners a Detour polygon can have.
  config.maxVertsPerPoly = 6;
  // The bounds leave room above and below the ground at height 0.
  const float bmin[3] = {input.min.x, -0.5f, input.min.y};
  const float bmax[3] = {input.max.x, 0.5f, input.max.y};
  rcVcopy(config.bmin, bmin);
  rcVcopy(config.bmax, bmax);
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  // The product is taken in long long so that it cannot overflow int. The limit is on the number
  // of cells, not on a side: a square may be 204.8 units wide, and a longer area must be narrower.
  if (static_cast<long long>(config.width) * config.height > 4096LL * 4096LL) {
    throw std::runtime_error("the walkable area is too large to bake in one piece");
  }

  Products made;
  rcContext* context = &made.context;
  Require(made.heightfield && made.compact && made.contours && made.polygons, "memory");
  Require(rcCreateHeightfield(context, *made.heightfield, config.width, config.height, config.bmin, config.bmax,
                              config.cs, config.ch),
          "the height field");
  // The ground: one rectangle, walkable everywhere until the obstacles are cut out of it.
  const float ground[12] = {input.min.x, 0, input.min.y, input.max.x, 0, input.min.y,
                            input.max.x, 0, input.max.y, input.min.x, 0, input.max.y};
  const int triangles[6] = {0, 1, 2, 0, 2, 3};
  const unsigned char areas[2] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  Require(rcRasterizeTriangles(context, ground, 4, triangles, areas, 2, *made.heightfield, config.walkableClimb),
          "the ground");
  Require(
      rcBuildCompactHeightfield(context, config.walkableHeight, config.walkableClimb, *made.heightfield, *made.compact),
      "the compact height field");
  std::vector<float> corners;
  for (const auto& polygon : input.obstacles) {
    if (polygon.size() < 3) continue;
    corners.resize(polygon.size() * 3);
    for (std::size_t i = 0; i < polygon.size(); ++i) ToDetour(polygon[i], &corners[i * 3]);
    // The height range encloses the ground, so a cell whose centre lies inside the polygon becomes
    // unwalkable. This has to precede the erosion, which measures from the unwalkable cells.
    rcMarkConvexPolyArea(context, corners.data(), static_cast<int>(polygon.size()), -1.0f, 1.0f, RC_NULL_AREA,
                         *made.compact);
  }
  // The agent keeps its radius from every obstacle and from the area's edge.
  if (config.walkableRadius > 0) Require(rcErodeWalkableArea(context, config.walkableRadius, *made.compact), "erosion");
  // The regions grow along this field, so it is built after the last change to the walkable cells.
  Require(rcBuildDistanceField(context, *made.compact), "the distance field");
  // The 0 is the border size: the area is one tile with no neighbours to overlap.
  Require(rcBuildRegions(context, *made.compact, 0, config.minRegionArea, config.mergeRegionArea), "the regions");
  Require(rcBuildContours(context, *made.compact, config.maxSimplificationError, config.maxEdgeLen, *made.contours),
          "the contours");
  Require(rcBuildPolyMesh(context, *made.contours, config.maxVertsPerPoly, *made.polygons), "the polygons");
  if (made.polygons->npolys == 0) throw std::runtime_error("nothing is left to walk on");
  // Recast leaves the flags at 0, and without this step the query filter would reject the whole
  // mesh.
  for (int i = 0; i < made.polygons->npolys; ++i) {
    made.polygons->flags[i] = made.polygons->areas[i] == RC_WALKABLE_AREA ? NavigationDetail::kWalkable : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = made.polygons->verts;
  params.vertCount = made.polygons->nverts;
  params.polys = made.polygons->polys;
  params.polyAreas = made.polygons->areas;
  params.polyFlags = made.polygons->flags;
  params.polyCount = made.polygons->npolys;
  params.nvp = made.polygons->nvp;
  // The ground is flat: Detour makes the detail triangles from the polygons themselves.
  params.walkableHeight = static_cast<float>(config.walkableHeight) * config.ch;
  // The true radius is recorded, not the one rounded up to cells.
  params.walkableRadius = agentRadius;
  params.walkableClimb = static_cast<float>(config.walkableClimb) * config.ch;
  // The vertices are stored as cell steps from this corner, so the bounds must be those of the
  // polygon mesh.
  rcVcopy(params.bmin, made.polygons->bmin);
  rcVcopy(params.bmax, made.polygons->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  Require(dtCreateNavMeshData(&params, &data, &size), "Detour's mesh data");
  // Copied into memory of our own, since Detour's block has to go back through dtFree.
  std::vector<std::uint8_t> bytes(data, data + size);
  dtFree(data);
  auto state = Open(std::move(bytes));
  Require(state != nullptr, "opening the mesh");
  return std::unique_ptr<NavigationMesh>(new NavigationMesh(std::move(state)));
}

// Opens bytes that Data gave earlier; answers nullptr rather than throwing when they do not fit.
std::unique_ptr<NavigationMesh> NavigationMesh::FromData(std::span<const std::uint8_t> data) {
  // Detour trusts its input: check the header's size claims before handing the bytes over.
  if (data.size() < sizeof(dtMeshHeader)) return nullptr;
  dtMeshHeader header;
  std::memcpy(&header, data.data(), sizeof header);
  // Bytes written for another Detour format or byte order stop here.
  if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return nullptr;
  const int counts[] = {header.vertCount,       header.polyCount,      header.maxLinkCount, header.detailMeshCount,
                        header.detailVertCount, header.detailTriCount, header.bvNodeCount,  header.offMeshConCount};
  for (int count : counts) {
    if (count < 0 || count > (1 << 24)) return nullptr;
  }
  const auto size = [](std::size_t bytes, int count) { return dtAlign4(static_cast<int>(bytes) * count); };
  const long long expected = dtAlign4(sizeof(dtMeshHeader)) + size(sizeof(float) * 3, header.vertCount) +
                             size(sizeof(dtPoly), header.polyCount) + size(sizeof(dtLink), header.maxLinkCount) +
                             size(sizeof(dtPolyDetail), header.detailMeshCount) +
                             size(sizeof(float) * 3, header.detailVertCount) + size(4, header.detailTriCount) +
                             size(sizeof(dtBVNode), header.bvNodeCount) +
                             size(sizeof(dtOffMeshConnection), header.offMeshConCount);
  if (expected != static_cast<long long>(data.size())) return nullptr;
  auto state = Open(std::vector<std::uint8_t>(data.begin(), data.end()));
  if (!state) return nullptr;
  return std::unique_ptr<NavigationMesh>(new NavigationMesh(std::move(state)));
}

// A view into the mesh's own bytes, valid only as long as the mesh lives. They are the bytes as
// baked, without the links Detour adds, so they can be stored and opened again.
std::span<const std::uint8_t> NavigationMesh::Data() const { return _state->data; }

std::optional<glm::vec2> NavigationMesh::SamplePosition(glm::vec2 at, float maxDistance) const {
  dtPolyRef ref = 0;
  float point[3];
  if (!Snap(*_state, at, maxDistance, ref, point)) return std::nullopt;
  return FromDetour(point);
}

PathStatus NavigationMesh::CalculatePath(glm::vec2 from, glm::vec2 to, NavigationPath& path) const {
  using namespace NavigationDetail;
  MeshState& s = *_state;
  // Cleared first, so that each early return leaves an empty path with status None.
  path.corners.clear();
  path.status = PathStatus::None;
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  // Both ends may lie off the mesh by up to kReach; the path then runs between the snapped points.
  if (!Snap(s, from, kReach, startRef, start) || !Snap(s, to, kReach, endRef, end)) return path.status;
  int count = 0;
  const dtStatus found = s.query->findPath(startRef, endRef, start, end, &s.filter, s.polys, &count, kMaxPolys);
  if (dtStatusFailed(found) || count == 0) return path.status;
  // A target further than kOnMesh from its snapped point can be approached but not reached, which
  // makes the path Partial at best.
  PathStatus status = Distance(to, end) <= kOnMesh ? PathStatus::Complete : PathStatus::Partial;
  if (s.polys[count - 1] != endRef) {
    // Detour answers the part of the mesh nearest the target when it cannot reach it: a closed room has no
    // path. Only a search cut short (a long way on a large mesh) walks on toward the target.
    if (!dtStatusDetail(found, DT_OUT_OF_NODES) && !dtStatusDetail(found, DT_BUFFER_TOO_SMALL)) return path.status;
    // The end moves onto the last polygon found, because the corners are drawn only through the
    // polygons in hand.
    s.query->closestPointOnPoly(s.polys[count - 1], end, end, nullptr);
    status = PathStatus::Partial;
  }
  int corners = 0;
  const dtStatus straight =
      s.query->findStraightPath(start, end, s.polys, count, s.corners, nullptr, nullptr, &corners, kMaxCorners);
  if (dtStatusFailed(straight)) return path.status;
  // A path of more corners than the buffer holds stops short of its end.
  if (dtStatusDetail(straight, DT_BUFFER_TOO_SMALL)) status = PathStatus::Partial;
  path.corners.reserve(static_cast<std::size_t>(corners));
  // The corners include the snapped start and the end, so a straight walk gives two.
  for (int i = 0; i < corners; ++i) path.corners.push_back(FromDetour(&s.corners[i * 3]));
  path.status = corners > 0 ? status : PathStatus::None;
  return path.status;
}

// Asks for the last corner's distance as well as the status, since a Complete path ends at the
// snapped target and not at `to` itself. The scratch path is reused between calls to save
// allocations.
bool NavigationMesh::IsReachable(glm::vec2 from, glm::vec2 to) const {
  return CalculatePath(from, to, _scratch) == PathStatus::Complete && !_scratch.corners.empty() &&
         glm::length(_scratch.corners.back() - to) < kReachedDistance;
}

// Tries even draws over the circle first and Detour's own draw second; nothing comes back for a
// radius that is zero, negative, infinite or NaN, or for a centre off the mesh.
std::optional<glm::vec2> NavigationMesh::RandomPoint(glm::vec2 around, float radius, Random& random) const {
  if (!(radius > 0.0f) || !std::isfinite(radius)) return std::nullopt;
  MeshState& s = *_state;
  dtPolyRef startRef = 0;
  float start[3];
  if (!Snap(s, around, kReach, startRef, start)) return std::nullopt;
  // A point drawn evenly in the circle, kept when it lies on the mesh and a path reaches it: every
  // reachable spot of the circle is as likely as any other.
  constexpr int kEvenTries = 32;
  for (int i = 0; i < kEvenTries; ++i) {
    const glm::vec2 p = around + random.InsideUnitCircle() * radius;
    dtPolyRef ref = 0;
    float on[3];
    // The path test overwrites the state's buffers, but the start and the candidate are locals and
    // survive it.
    if (Snap(s, p, kOnMesh, ref, on) && IsReachable(around, FromDetour(on))) return FromDetour(on);
  }
  // Where little of the circle is walkable, Detour draws from the polygons that a path from the centre
  // reaches, weighted by their area; a point beyond the circle is drawn again.
  constexpr int kMeshTries = 32;
  // If a tenth of the circle is walkable, all 32 even draws miss about 3 times in 100; this second
  // round is for such cases.
  tRandom = &random;
  for (int i = 0; i < kMeshTries; ++i) {
    dtPolyRef ref = 0;
    float point[3];
    if (dtStatusFailed(
            s.query->findRandomPointAroundCircle(startRef, start, radius, &s.filter, DrawForDetour, &ref, point)) ||
        ref == 0) {
      // Leaves by way of the reset below rather than returning, so that the pointer is cleared.
      break;
    }
    if (Distance(around, point) <= radius) {
      // Cleared before returning, as the generator belongs to the caller and may not outlive the
      // call.
      tRandom = nullptr;
      return FromDetour(point);
    }
  }
  tRandom = nullptr;
  return std::nullopt;
}

std::vector<glm::vec2> NavigationMesh::Triangles() const {
  std::vector<glm::vec2> triangles;
  const dtNavMesh& mesh = *_state->mesh;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    // The mesh hands out its tile slots whether filled or not; an empty one has no header.
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // Off-mesh connections are stored as polygons too but have no area.
      if (poly.getType() != DT_POLYTYPE_GROUND) continue;
      // A fan from corner 0: a quad gives 0, 1, 2 and 0, 2, 3, and n corners give n - 2 triangles
      // of three points each.
      for (int v = 2; v < poly.vertCount; ++v) {
        for (int corner : {0, v - 1, v}) triangles.push_back(FromDetour(&tile->verts[poly.verts[corner] * 3]));
      }
    }
  }
  return triangles;
}

// Sums the tiles' own counts, without telling polygon types apart as Triangles does.
int NavigationMesh::PolygonCount() const {
  int count = 0;
  const dtNavMesh& mesh = *_state->mesh;
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

}  // namespace Engine
