#include "engine/graphics/draw_list.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

long long Area(const RectInt& r) { return static_cast<long long>(r.width) * r.height; }
float Area(const DrawList::Span2& r) { return (r.max.x - r.min.x) * (r.max.y - r.min.y); }

// The pixels whose centres lie inside [low, high) along one axis, kept clear of edges that a device could round
// either way.
void Pixels(float low, float high, int clipLow, int clipHigh, int& first, int& end) {
  constexpr float kMargin = 1.0f / 64;
  // Clamped to the clip before rounding, so that no coordinate is too large for an int.
  const auto lowest = static_cast<float>(clipLow), highest = static_cast<float>(clipHigh);
  first = static_cast<int>(std::ceil(std::clamp(low - 0.5f + kMargin, lowest, highest)));
  end = std::max(first, static_cast<int>(std::ceil(std::clamp(high - 0.5f - kMargin, lowest, highest))));
}

// Two rectangles whose union is a rectangle (side by side along a whole edge, or one inside the other) make it.
// Pieces of one sliced sprite share their edges exactly: they are the same numbers mapped the same way.
bool Join(const DrawList::Span2& a, const DrawList::Span2& b, DrawList::Span2& joined) {
  const auto inside = [](const DrawList::Span2& outer, const DrawList::Span2& inner) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
  };
  if (inside(a, b) || inside(b, a)) {
    joined = inside(a, b) ? a : b;
    return true;
  }
  const bool columns = a.min.x == b.min.x && a.max.x == b.max.x && b.min.y <= a.max.y && a.min.y <= b.max.y;
  const bool rows = a.min.y == b.min.y && a.max.y == b.max.y && b.min.x <= a.max.x && a.min.x <= b.max.x;
  if (!columns && !rows) return false;
  joined = {glm::min(a.min, b.min), glm::max(a.max, b.max)};
  return true;
}

}  // namespace

void DrawList::Reset() {
  _vertices.clear();
  _indices.clear();
  _commands.clear();
  _clearedAreas.clear();
  _passClear = -1;
}

void DrawList::BeginPass(RectInt clip, const Color* clearColor) {
  EndPass();
  _clip = clip;
  if (clearColor) {
    Command clear;
    clear.kind = Command::Kind::Clear;
    clear.clip = clip;
    clear.clearColor = Color32::From(*clearColor);
    _passClear = static_cast<int>(_commands.size());
    _passCovers.clear();
    _clearedAreas.push_back(clip);
    _commands.push_back(clear);
  }
}

void DrawList::Finish() { EndPass(); }

void DrawList::EndPass() {
  if (_passClear < 0) return;
  const int at = _passClear;
  _passClear = -1;
  if (_passCovers.empty()) return;
  const Span2& largest = *std::max_element(_passCovers.begin(), _passCovers.end(),
                                           [](const Span2& a, const Span2& b) { return Area(a) < Area(b); });
  // The clear keeps only the strips around the pixels that the pass's opaque quads paint over anyway.
  const Command clear = _commands[static_cast<std::size_t>(at)];
  const RectInt& all = clear.clip;
  const int right = all.x + all.width, bottom = all.y + all.height;
  int x0, x1, y0, y1;
  Pixels(largest.min.x, largest.max.x, all.x, right, x0, x1);
  Pixels(largest.min.y, largest.max.y, all.y, bottom, y0, y1);
  if (x1 <= x0 || y1 <= y0) return;
  const RectInt strips[4] = {{all.x, all.y, all.width, y0 - all.y},
                             {all.x, y1, all.width, bottom - y1},
                             {all.x, y0, x0 - all.x, y1 - y0},
                             {x1, y0, right - x1, y1 - y0}};
  std::vector<Command> kept;
  for (const RectInt& strip : strips) {
    if (Area(strip) == 0) continue;
    Command part = clear;
    part.clip = strip;
    kept.push_back(part);
  }
  const auto place = _commands.begin() + at;
  _commands.insert(_commands.erase(place), kept.begin(), kept.end());
}

void DrawList::Cover(const glm::vec2 (&corners)[4]) {
  // Only a quad standing upright (or turned a quarter) is the rectangle its corners span.
  const bool upright = corners[0].y == corners[1].y && corners[1].x == corners[2].x && corners[2].y == corners[3].y &&
                       corners[3].x == corners[0].x;
  const bool quarterTurned = corners[0].x == corners[1].x && corners[1].y == corners[2].y &&
                             corners[2].x == corners[3].x && corners[3].y == corners[0].y;
  if (!upright && !quarterTurned) return;
  Span2 covered{glm::min(corners[0], corners[2]), glm::max(corners[0], corners[2])};
  if (!(Area(covered) > 0)) return;
  // Joined with what it meets, again and again: the nine pieces of a sliced sprite end as one rectangle.
  for (std::size_t i = 0; i < _passCovers.size();) {
    Span2 joined;
    if (Join(_passCovers[i], covered, joined)) {
      covered = joined;
      _passCovers.erase(_passCovers.begin() + static_cast<std::ptrdiff_t>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  _passCovers.push_back(covered);
  // A few pieces are enough to find the large ones; the smallest go.
  constexpr std::size_t kKept = 8;
  if (_passCovers.size() > kKept) {
    _passCovers.erase(std::min_element(_passCovers.begin(), _passCovers.end(),
                                       [](const Span2& a, const Span2& b) { return Area(a) < Area(b); }));
  }
}

bool DrawList::ClearsAll(RectInt area) const {
  return std::any_of(_clearedAreas.begin(), _clearedAreas.end(),
                     [&](const RectInt& cleared) { return Contains(cleared, area); });
}

void DrawList::Use(const Texture* texture, int indexCount, bool blend) {
  if (!_commands.empty()) {
    Command& last = _commands.back();
    if (last.kind == Command::Kind::Geometry && last.texture == texture && last.clip == _clip && last.blend == blend) {
      last.indexCount += indexCount;
      return;
    }
  }
  Command command;
  command.blend = blend;
  command.texture = texture;
  command.clip = _clip;
  command.firstIndex = static_cast<int>(_indices.size());
  command.indexCount = indexCount;
  _commands.push_back(command);
}

bool DrawList::Outside(const glm::vec2 (&points)[4], float margin) const {
  const float left = static_cast<float>(_clip.x) - margin, right = static_cast<float>(_clip.x + _clip.width) + margin;
  const float top = static_cast<float>(_clip.y) - margin, bottom = static_cast<float>(_clip.y + _clip.height) + margin;
  auto all = [&](auto outside) {
    return outside(points[0]) && outside(points[1]) && outside(points[2]) && outside(points[3]);
  };
  return all([&](glm::vec2 p) { return p.x < left; }) || all([&](glm::vec2 p) { return p.x > right; }) ||
         all([&](glm::vec2 p) { return p.y < top; }) || all([&](glm::vec2 p) { return p.y > bottom; });
}

void DrawList::AddQuad(const Texture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uv)[4], Color32 color,
                       bool opaque) {
  // A quad wholly off one side of the pass is left out: levels are larger than the view.
  if (Outside(corners)) return;
  const bool replaces = opaque && color.a == 255;
  Use(texture, 6, !replaces);
  if (replaces && _passClear >= 0) Cover(corners);
  const int base = static_cast<int>(_vertices.size());
  for (int i = 0; i < 4; ++i) _vertices.push_back({corners[i], color, uv[i]});
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  for (int i : quad) _indices.push_back(base + i);
}

Vertex* DrawList::AddTriangles(const Texture* texture, int count, std::span<const int> indices) {
  const int base = static_cast<int>(_vertices.size());
  _vertices.resize(_vertices.size() + static_cast<std::size_t>(count));
  // A triangle naming a vertex that is not there is left out; the others still draw.
  auto valid = [&](std::size_t t) {
    for (std::size_t k = t; k < t + 3; ++k) {
      if (indices[k] < 0 || indices[k] >= count) return false;
    }
    return true;
  };
  int kept = 0;
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) kept += valid(t) ? 3 : 0;
  if (kept == 0) return _vertices.data() + base;
  Use(texture, kept, true);
  const std::size_t at = _indices.size();
  _indices.resize(at + static_cast<std::size_t>(kept));
  int* out = _indices.data() + at;
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    if (!valid(t)) continue;
    out[0] = base + indices[t], out[1] = base + indices[t + 1], out[2] = base + indices[t + 2];
    out += 3;
  }
  return _vertices.data() + base;
}

int DrawList::BatchCount() const {
  return static_cast<int>(std::count_if(_commands.begin(), _commands.end(),
                                        [](const Command& c) { return c.kind == Command::Kind::Geometry; }));
}

}  // namespace Engine
