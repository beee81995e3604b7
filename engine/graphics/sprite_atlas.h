#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/graphics/sprite.h"

namespace Engine {

/// One entry of an atlas index: a named rectangle of the atlas image with its pivot, nine-slice borders and
/// opaque slices (as Sprite::opaqueSlices holds them; the baker finds them in the pixels).
struct AtlasEntry {
  std::string name;
  RectInt rect;
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec4 border{0.0f};
  std::uint16_t opaqueSlices = 0;
  /// As Sprite::shown holds it (empty: all of `rect`).
  RectInt shown{};
  /// As Sprite::flatMiddle holds it.
  std::optional<Color32> flatMiddle;
};

/// Reads and writes the atlas index: one line per sprite, "name x y width height pivotX pivotY left bottom
/// right top opaque shownX shownY shownWidth shownHeight flat"; lines starting with '#' are comments. The
/// last six may be left out: then no slice is opaque, all of the rectangle shows and no slice is flat; the
/// shown part must lie within the rectangle; `flat` is the middle's colour as 8 hex digits RRGGBBAA, or "-".
std::vector<AtlasEntry> ParseAtlasIndex(std::string_view text, std::string_view source);
std::string WriteAtlasIndex(std::span<const AtlasEntry> entries);

/// Places rectangles of the given sizes in one image, `padding` pixels apart, as few rows as fit in
/// `maxWidth`; returns the places (in the order of `sizes`) and sets `imageSize`.
std::vector<RectInt> PackRects(std::span<const glm::ivec2> sizes, int padding, int maxWidth, glm::ivec2& imageSize);

class Image;

/// The opaque slices of a sprite's rectangle of `image`, as Sprite::opaqueSlices holds them. A slice counts
/// the one pixel around it that filtering reads; empty slices count as opaque.
std::uint16_t OpaqueSlices(const Image& image, RectInt rect, glm::vec4 border);

/// The part of a sprite's rectangle of `image` that shows anything, as Sprite::shown holds it: the texels
/// that are not wholly transparent and one more on each side, within the rectangle. A rectangle with nothing
/// to show gives the rectangle.
RectInt ShownPart(const Image& image, RectInt rect);

/// The one opaque colour of the middle slice of a sprite's rectangle of `image` (the one pixel around it that
/// filtering reads counted, as for OpaqueSlices), or none.
std::optional<Color32> FlatMiddle(const Image& image, RectInt rect, glm::vec4 border);

/// The sprites of one baked atlas (a folder of SVGs packed into one image), by name.
class SpriteAtlas final {
 public:
  /// `pixels`, the atlas image, tells which sprites are opaque; without it the entries do.
  SpriteAtlas(std::string address, std::shared_ptr<Texture> texture, std::span<const AtlasEntry> entries,
              float pixelsPerUnit = 100, const Image* pixels = nullptr);

  const std::string& Address() const { return _address; }
  /// The sprite of that name, or nullptr.
  std::shared_ptr<const Sprite> Find(std::string_view name) const;
  /// The sprite of that name; throws std::out_of_range naming the atlas and the sprite otherwise.
  std::shared_ptr<const Sprite> Get(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  std::string _address;
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> _sprites;
};

}  // namespace Engine
