#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/graphics/rect.h"
#include "engine/graphics/texture.h"

namespace Engine {

/// One corner of a triangle as the device takes it: a position in window pixels (y down), a tint and a
/// texture coordinate.
struct Vertex {
  glm::vec2 position{0.0f};
  Color32 color;
  glm::vec2 uv{0.0f};
};

/// A 2D affine map, the x-y part of a 4 × 4 transform; what every vertex of a frame goes through once.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine2D From(const glm::mat4& m) { return {m[0][0], m[0][1], m[1][0], m[1][1], m[3][0], m[3][1]}; }
  glm::vec2 operator()(glm::vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// True when the map mirrors (one flip), which turns a triangle's winding over.
  bool Mirrors() const { return a * d - b * c < 0; }
};

/// The frame's geometry in drawing order, batched by texture, clip and blending: what the renderer hands the
/// device. Opaque quads draw without blending, and a pass's clear leaves out what its opaque quads cover, so
/// that a software device shades each pixel as few times as it can.
class DrawList final {
 public:
  struct Command {
    enum class Kind : std::uint8_t { Clear, Geometry };
    Kind kind = Kind::Geometry;
    /// Geometry drawn over what is there (false: it replaces it; every pixel it covers is opaque).
    bool blend = true;
    const Texture* texture = nullptr;
    /// Window pixels, top-left origin.
    RectInt clip;
    Color32 clearColor;
    int firstIndex = 0;
    int indexCount = 0;
  };

  /// A rectangle in window pixels, its edges where the quads have them.
  struct Span2 {
    glm::vec2 min;
    glm::vec2 max;
  };

  void Reset();
  /// Starts a camera's pass: later geometry is clipped to `clip`, which is first filled when asked.
  void BeginPass(RectInt clip, const Color* clearColor);
  /// Ends the last pass; the renderer calls it once the frame's list is built.
  void Finish();
  /// A quad, corners in window pixels in the order bottom-left, bottom-right, top-right, top-left. `opaque`
  /// says that every texel the quad samples is opaque; with an opaque colour it then draws without blending.
  void AddQuad(const Texture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uv)[4], Color32 color,
               bool opaque = false);
  /// An axis-aligned rectangle from `min` to `max` in the space `toPixels` maps to window pixels, with the
  /// texture coordinates of its bottom-left and top-right corners: the one way a sprite, a glyph or an
  /// interface image is painted, in the world or on a canvas. `opaque` as for AddQuad.
  void AddRect(const Texture* texture, const Affine2D& toPixels, glm::vec2 min, glm::vec2 max, glm::vec2 uvBottomLeft,
               glm::vec2 uvTopRight, Color32 color, bool opaque = false) {
    const glm::vec2 corners[4] = {toPixels(min), toPixels({max.x, min.y}), toPixels(max), toPixels({min.x, max.y})};
    const glm::vec2 uv[4] = {uvBottomLeft, {uvTopRight.x, uvBottomLeft.y}, uvTopRight, {uvBottomLeft.x, uvTopRight.y}};
    AddQuad(texture, corners, uv, color, opaque);
  }
  /// Whether the points all lie beyond one edge of the open pass by more than `margin` pixels: then nothing
  /// within their hull shows. A quad wholly out is left out by AddQuad; a drawable can ask this of its bounds
  /// before making any geometry.
  bool Outside(const glm::vec2 (&points)[4], float margin = 0) const;
  /// Triangles over `count` new vertices; returns them for filling. `indices` count from the first of them,
  /// three to a triangle; a triangle with an index outside the new vertices is left out.
  Vertex* AddTriangles(const Texture* texture, int count, std::span<const int> indices);

  const std::vector<Vertex>& Vertices() const { return _vertices; }
  const std::vector<int>& Indices() const { return _indices; }
  const std::vector<Command>& Commands() const { return _commands; }
  /// Geometry commands only.
  int BatchCount() const;
  /// Whether a pass asked to clear all of `area` (a camera over the whole window), so that nothing under it
  /// needs clearing first.
  bool ClearsAll(RectInt area) const;

 private:
  void Use(const Texture* texture, int indexCount, bool blend);
  void Cover(const glm::vec2 (&corners)[4]);
  void EndPass();

  std::vector<Vertex> _vertices;
  std::vector<int> _indices;
  std::vector<Command> _commands;
  RectInt _clip;
  /// The open pass's clear command (or -1), and the rectangles its opaque quads cover: the pieces of a
  /// nine-sliced ground, which share their edges exactly, join into one.
  int _passClear = -1;
  std::vector<Span2> _passCovers;
  std::vector<RectInt> _clearedAreas;
};

}  // namespace Engine
