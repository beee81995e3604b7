/*
 * Keeps a ring of an entity's recent positions and draws it as a ribbon whose width and colour
 * change with age. The trail registers with the EffectsSystem while enabled. Step ages the points,
 * drops the expired and records new ones; Draw and MayShow only read the ring. Both count the
 * entity's present position as the head while emitting, so a change to that rule in one must be
 * made in the other.
 */
#include "engine/graphics/trail_renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "engine/graphics/graphics_fields.h"
#include "engine/graphics/renderer.h"
#include "engine/scene/entity.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void TrailRenderer::Describe(Fields<TrailRenderer>& fields) {
  fields.Add("time", &TrailRenderer::time)
      .Add("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Add("startWidth", &TrailRenderer::startWidth)
      .Add("endWidth", &TrailRenderer::endWidth)
      .Add("startColor", &TrailRenderer::startColor)
      .Add("endColor", &TrailRenderer::endColor)
      .Add("emitting", &TrailRenderer::emitting)
      .Add("unscaledTime", &TrailRenderer::unscaledTime)
      .Add("sprite", &TrailRenderer::sprite);
}

void TrailRenderer::OnEnable() {
  Drawable::OnEnable();
  if (auto* effects = GetWorld().GetSystem<EffectsSystem>()) effects->Add(*this);
}

void TrailRenderer::OnDisable() {
  if (auto* effects = GetWorld().GetSystem<EffectsSystem>()) effects->Remove(*this);
  Drawable::OnDisable();
}

// The slots keep their old values, but nothing reads them at `_count` 0, and the next emitting
// step records the entity's new place at once.
void TrailRenderer::Clear() {
  _first = 0;
  _count = 0;
}

void TrailRenderer::Push(glm::vec2 position) {
  // A full ring gives up its oldest point, even one with time left.
  if (_count == kMaximumPoints) {
    _first = (_first + 1) % kMaximumPoints;
    --_count;
  }
  _points[(_first + _count) % kMaximumPoints] = {position, 0};
  ++_count;
}

void TrailRenderer::Step(World& world) {
  const FrameTime& clock = world.Time();
  const float delta = unscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
  // The live points run from _first to the ring's end, then on from its start.
  const int tail = std::min(_count, kMaximumPoints - _first);
  // With `_first` 60 and 10 points, `tail` is 4: slots 60 to 63 age here, 0 to 5 in the next loop.
  for (int i = _first; i < _first + tail; ++i) _points[i].age += delta;
  for (int i = 0; i < _count - tail; ++i) _points[i].age += delta;
  // Points lie oldest first and age by the same delta, so the loop can stop at the first live one.
  while (_count > 0 && At(0).age >= time) {
    _first = (_first + 1) % kMaximumPoints;
    --_count;
  }
  // New points come after the ageing, so they begin at age 0.
  if (emitting) {
    const glm::vec3 at = GetEntity().Position();
    const glm::vec2 here{at.x, at.y};
    if (_count == 0) {
      Push(here);
    } else {
      // Measured from the last stored point, not the last step, so slow movement adds up until it
      // reaches the threshold.
      const glm::vec2 step = here - At(_count - 1).position;
      if (step.x * step.x + step.y * step.y >= minVertexDistance * minVertexDistance) Push(here);
    }
  }
  SetHotData(&_points[_first]);
}

void TrailRenderer::Draw(DrawContext& context) {
  // The ribbon runs through the live points and on to the entity where it stands now.
  int n = 0;
  // `_scratch` has one slot more than the ring: 64 points and the entity make 65.
  for (int i = 0; i < _count; ++i) _scratch[n++] = At(i).position;
  if (emitting) {
    const glm::vec3 at = GetEntity().Position();
    const glm::vec2 here{at.x, at.y};
    if (n == 0 || here != _scratch[n - 1]) _scratch[n++] = here;
  }
  if (n < 2 || time <= 0) return;
  const Sprite& s = sprite && sprite->texture ? *sprite : *context.renderer.WhiteSprite();
  const Sprite::Edges e = s.TextureEdges();
  // Two vertices a point, two triangles a segment.
  static thread_local std::array<int, kMaximumPoints * 6> indices;
  const int segments = n - 1;
  // Point k owns vertices 2k and 2k + 1, one on each side. Segment 1 gives triangles 2, 3, 4 and
  // 3, 5, 4; the most there can be, 64 segments, fill the 384 indices exactly.
  for (int k = 0; k < segments; ++k) {
    const int a = 2 * k, b = 2 * k + 1, c = 2 * k + 2, d = 2 * k + 3;
    const int t = 6 * k;
    indices[t] = a, indices[t + 1] = b, indices[t + 2] = c;
    indices[t + 3] = b, indices[t + 4] = d, indices[t + 5] = c;
  }
  Vertex* v = context.list.AddTriangles(s.texture.get(), 2 * n, std::span<const int>(indices.data(), 6 * segments));
  for (int i = 0; i < n; ++i) {
    // The appended head has no ring entry and counts as new. Halfway through a life of 0.3 s `t`
    // is 0.5, and the default width of 0.2 is down to 0.1.
    const float age = i < _count ? At(i).age : 0.0f;
    const float t = std::clamp(age / time, 0.0f, 1.0f);
    // The direction at a point spans both its neighbours; the clamped indices leave each end its
    // single segment.
    const glm::vec2 before = _scratch[std::max(i - 1, 0)];
    const glm::vec2 after = _scratch[std::min(i + 1, n - 1)];
    glm::vec2 along = after - before;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // Neighbours can coincide when the entity doubles back; a fixed direction then avoids dividing
    // by zero.
    along = length > 1e-6f ? along / length : glm::vec2(1, 0);
    const glm::vec2 normal{-along.y, along.x};
    const float half = 0.5f * (startWidth + (endWidth - startWidth) * t);
    const Color32 color = Color32::From(Mix(startColor, endColor, t));
    // Spread by point index, not by distance: the oldest point takes the left edge, the newest the
    // right.
    const float u = e.left + (e.right - e.left) * (static_cast<float>(i) / static_cast<float>(n - 1));
    v[2 * i] = {context.worldToPixels(_scratch[i] + normal * half), color, {u, e.top}};
    v[2 * i + 1] = {context.worldToPixels(_scratch[i] - normal * half), color, {u, e.bottom}};
  }
}

bool TrailRenderer::MayShow(const DrawContext& context) const {
  // The entity counts even when it stands on the newest point, so a trail may pass here that Draw
  // then finds too short.
  const int points = _count + (emitting ? 1 : 0);
  if (points < 2 || time <= 0) return false;
  // Every vertex of the ribbon lies within half its widest width of a point: a trail wholly off the view
  // (most of a large level's) makes none of its geometry.
  glm::vec2 low = emitting ? glm::vec2(GetEntity().Position()) : _points[_first].position, high = low;
  for (int i = 0; i < _count; ++i) {
    const glm::vec2 point = _points[(_first + i) % kMaximumPoints].position;
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  // `t` stays within 0 to 1, so no width between the ends exceeds the larger one; abs covers
  // negative settings.
  const float reach = 0.5f * std::max(std::abs(startWidth), std::abs(endWidth)) + 0.01f;
  low -= reach;
  high += reach;
  const Affine2D& map = context.worldToPixels;
  const glm::vec2 corners[4] = {map(low), map({high.x, low.y}), map(high), map({low.x, high.y})};
  // A pixel's margin for rounding.
  return !context.list.Outside(corners, 1.0f);
}

}  // namespace Engine
