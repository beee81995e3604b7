#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/graphics/drawable.h"
#include "engine/graphics/sprite.h"

namespace Engine {

/// Draws a sprite at its entity, tinted, optionally mirrored about its pivot, either at the sprite's own
/// size or nine-sliced to a size (borders unstretched). A texture offset scrolls the picture inside its
/// rectangle, wrapping around (water, clouds).
class SpriteRenderer final : public Drawable {
 public:
  enum class DrawMode { Simple, Sliced };
  static void Describe(Fields<SpriteRenderer>& fields);

  std::shared_ptr<const Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  DrawMode drawMode = DrawMode::Simple;
  /// World size of a sliced sprite.
  glm::vec2 size{1.0f, 1.0f};
  /// Fractions of the sprite; only the part after the point counts. Simple mode only.
  glm::vec2 textureOffset{0.0f, 0.0f};

  /// The drawn size in world units, before the entity's scale.
  glm::vec2 DrawnSize() const;
  void Draw(DrawContext& context) override;

 private:
  void DrawSimple(DrawContext& context, Color32 tint) const;
  void DrawSliced(DrawContext& context, Color32 tint) const;
};

}  // namespace Engine
