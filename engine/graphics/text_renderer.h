#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/graphics/drawable.h"
#include "engine/graphics/text_layout.h"

namespace Engine {

/// Text placed in the world (names, damage numbers, signs): UTF-8, wrapped inside a width, in the game's
/// font. Sizes are in pixels at `pixelsPerUnit` pixels per world unit; the glyphs are rasterised at the size
/// they take on screen, so text stays sharp under any camera.
class TextRenderer final : public Drawable {
 public:
  static void Describe(Fields<TextRenderer>& fields);

  std::string text;
  /// In pixels at pixelsPerUnit.
  int fontSize = 36;
  Color color = Color::White();
  TextAlignment alignment = TextAlignment::Center;
  /// World units; 0 wraps only at line breaks.
  float maxWidth = 0;
  float lineSpacing = 1;
  /// The point of the text's box that sits at the entity, as fractions from its bottom-left corner.
  glm::vec2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 100;

  /// The box the text fills, in world units, before the entity's scale.
  glm::vec2 PreferredSize();
  /// The layout as drawn (in pixels at fontSize), laid out again when the text or its style changed.
  const TextLayout& Layout();
  void Draw(DrawContext& context) override;

 private:
  TextStyle Style() const;
  Font& GetFont() const;

  TextLayout _layout;
  std::string _laidText;
  TextStyle _laidStyle;
  bool _laid = false;
  int _renderSize = 0;
  std::vector<const Glyph*> _renderGlyphs;
};

}  // namespace Engine
