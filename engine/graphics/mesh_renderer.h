#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/graphics/drawable.h"
#include "engine/graphics/sprite.h"

namespace Engine {

/// Triangles in an entity's space, rebuilt as often as wanted (a sight cone, a fan, a ribbon). Colours
/// and texture coordinates are per vertex and optional.
struct Mesh {
  std::vector<glm::vec3> vertices;
  /// Empty, or one per vertex.
  std::vector<Color> colors;
  /// Empty, or one per vertex: fractions of the sprite's rectangle from its bottom-left corner.
  std::vector<glm::vec2> uv;
  /// Three vertex indices per triangle.
  std::vector<int> triangles;

  void Clear() {
    vertices.clear();
    colors.clear();
    uv.clear();
    triangles.clear();
  }
};

/// Draws its mesh, tinted, with the sprite's picture or in plain colour.
class MeshRenderer final : public Drawable {
 public:
  static void Describe(Fields<MeshRenderer>& fields);

  Mesh mesh;
  std::shared_ptr<const Sprite> sprite;
  Color color = Color::White();

  void Draw(DrawContext& context) override;
};

}  // namespace Engine
