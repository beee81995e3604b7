/*
 * Carries packed sprites from image pixels, through a text index, to shared Sprite objects.
 * PackRects chooses where each picture goes; OpaqueSlices, ShownPart and FlatMiddle read from the
 * pixels what lets drawing skip blending, empty margins or texture reads. WriteAtlasIndex stores
 * these results and ParseAtlasIndex reads them back, so both must keep the same field order. The
 * SpriteAtlas constructor takes them from the entries or, when given the image, works them out
 * again.
 */
#include "engine/graphics/sprite_atlas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/graphics/image.h"

namespace Engine {

std::vector<AtlasEntry> ParseAtlasIndex(std::string_view text, std::string_view source) {
  std::vector<AtlasEntry> entries;
  std::istringstream lines{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    AtlasEntry e;
    // Extraction splits at white space, so a name cannot contain any. A missing or malformed
    // number leaves the stream failed, which the next test picks up.
    fields >> e.name >> e.rect.x >> e.rect.y >> e.rect.width >> e.rect.height >> e.pivot.x >> e.pivot.y >> e.border.x >>
        e.border.y >> e.border.z >> e.border.w;
    bool good = fields && e.rect.width > 0 && e.rect.height > 0;
    // Text after the eleven required fields makes the other six compulsory as a group. The shown
    // rectangle is inside the sprite's exactly when intersecting the two leaves it unchanged.
    if (good && !(fields >> std::ws).eof()) {
      int opaque = -1;
      RectInt& shown = e.shown;
      std::string flat;
      good = (fields >> opaque >> shown.x >> shown.y >> shown.width >> shown.height >> flat) && opaque >= 0 &&
             opaque <= 0x1FF && (fields >> std::ws).eof() && shown.width > 0 && shown.height > 0 &&
             Intersect(shown, e.rect) == shown;
      e.opaqueSlices = static_cast<std::uint16_t>(opaque);
      if (good && flat != "-") {
        std::uint32_t rgba = 0;
        const auto [end, error] = std::from_chars(flat.data(), flat.data() + flat.size(), rgba, 16);
        // from_chars stops quietly at the first character that is not a hex digit and accepts
        // short numbers, hence the checks on both length and end. "ff8000ff" becomes r 255, g 128,
        // b 0, a 255.
        good = flat.size() == 8 && error == std::errc() && end == flat.data() + flat.size();
        e.flatMiddle = Color32{static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                               static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
      }
    }
    if (!good) {
      throw std::runtime_error(fmt::format(
          "{}:{}: an atlas line is 'name x y width height pivotX pivotY left bottom right top "
          "[opaque 0-511 shownX shownY shownWidth shownHeight (within the rectangle) flat (RRGGBBAA or -)]', not '{}'",
          source, number, line));
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

std::string WriteAtlasIndex(std::span<const AtlasEntry> entries) {
  std::string out =
      "# name x y width height pivotX pivotY left bottom right top opaque shownX shownY shownWidth shownHeight "
      "flat\n";
  for (const AtlasEntry& e : entries) {
    // An empty shown part means the whole rectangle, and is written out as such because the parser
    // rejects a zero width or height.
    const RectInt shown = e.shown.width > 0 && e.shown.height > 0 ? e.shown : e.rect;
    const std::string flat = e.flatMiddle ? fmt::format("{:02x}{:02x}{:02x}{:02x}", e.flatMiddle->r, e.flatMiddle->g,
                                                        e.flatMiddle->b, e.flatMiddle->a)
                                          : "-";
    out += fmt::format("{} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {} {}\n", e.name, e.rect.x, e.rect.y, e.rect.width,
                       e.rect.height, e.pivot.x, e.pivot.y, e.border.x, e.border.y, e.border.z, e.border.w,
                       e.opaqueSlices, shown.x, shown.y, shown.width, shown.height, flat);
  }
  return out;
}

// Fills rows from left to right, each as high as its first and tallest rectangle. With padding 2
// and maxWidth 20, sizes 8x4, 6x10 and 5x3 are taken as 6x10 at (2, 2), 8x4 at (10, 2), then 5x3
// at (2, 14) because 20 + 5 + 2 exceeds 20; the image is 20x19.
std::vector<RectInt> PackRects(std::span<const glm::ivec2> sizes, int padding, int maxWidth, glm::ivec2& imageSize) {
  // Tallest first, in rows; ties keep the given order so that a bake is the same every time.
  std::vector<std::size_t> order(sizes.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return sizes[a].y != sizes[b].y ? sizes[a].y > sizes[b].y : a < b; });
  std::vector<RectInt> places(sizes.size());
  int x = padding, y = padding, rowHeight = 0, width = 0;
  for (std::size_t i : order) {
    const glm::ivec2 s = sizes[i];
    // Checked before the row test, so that a fresh row is sure to have room for the rectangle.
    if (s.x + 2 * padding > maxWidth) throw std::invalid_argument("a sprite is wider than the atlas may be");
    if (x + s.x + padding > maxWidth) {
      x = padding;
      y += rowHeight + padding;
      rowHeight = 0;
    }
    places[i] = {x, y, s.x, s.y};
    x += s.x + padding;
    rowHeight = std::max(rowHeight, s.y);
    width = std::max(width, x);
  }
  // x already includes the padding on the right, while the bottom padding is added here. An empty
  // list without padding still gives a 1x1 image.
  imageSize = {std::max(width, 1), std::max(y + rowHeight + padding, 1)};
  return places;
}

std::uint16_t OpaqueSlices(const Image& image, RectInt rect, glm::vec4 border) {
  const RectInt inside = Intersect(rect, {0, 0, image.Width(), image.Height()});
  // A rectangle reaching outside the image reports no opaque slice, so its sprite is blended and
  // no pixel is read out of bounds.
  if (!(inside == rect)) return 0;
  // Slice edges in image pixels; rows go down, so the bottom slices are the rectangle's last rows.
  const auto at = [](float v) { return static_cast<int>(std::lround(v)); };
  const int xs[4] = {rect.x, rect.x + at(border.x), rect.x + rect.width - at(border.z), rect.x + rect.width};
  // Runs from the bottom edge up, so values fall: y 10, height 30, bottom border 5 and top border
  // 4 give 40, 35, 14, 10. Row 0 is then image rows 35 to 39, matching the slice numbering of
  // Sprite.
  const int ys[4] = {rect.y + rect.height, rect.y + rect.height - at(border.y), rect.y + at(border.w), rect.y};
  std::uint16_t opaque = 0;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      // Filtering at a slice's edge reads one pixel of its neighbour; the atlas repeats a sprite's own edge
      // into its padding, so the rectangle itself bounds what is read.
      const RectInt slice = Intersect(
          {xs[column] - 1, ys[row + 1] - 1, xs[column + 1] - xs[column] + 2, ys[row] - ys[row + 1] + 2}, rect);
      bool all = true;
      for (int y = slice.y; all && y < slice.y + slice.height; ++y) {
        for (int x = slice.x; x < slice.x + slice.width; ++x) {
          if (image.At(x, y).a != 255) {
            all = false;
            break;
          }
        }
      }
      // Empty slices must set their bits too: without borders eight of the nine are empty, and
      // Sprite::Opaque needs all nine bits.
      if (all || xs[column + 1] <= xs[column] || ys[row] <= ys[row + 1]) opaque |= 1u << (row * 3 + column);
    }
  }
  return opaque;
}

std::optional<Color32> FlatMiddle(const Image& image, RectInt rect, glm::vec4 border) {
  if (!(Intersect(rect, {0, 0, image.Width(), image.Height()}) == rect)) return std::nullopt;
  const auto at = [](float v) { return static_cast<int>(std::lround(v)); };
  const int x0 = rect.x + at(border.x), x1 = rect.x + rect.width - at(border.z);
  const int y0 = rect.y + at(border.w), y1 = rect.y + rect.height - at(border.y);
  // Borders that meet or overlap leave no middle, and so no colour to report.
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  // As for the opaque slices: filtering reads one pixel around the slice, within the rectangle.
  const RectInt slice = Intersect({x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2}, rect);
  const Color32 first = image.At(slice.x, slice.y);
  // The colour is later drawn without blending, so anything less than full alpha rules it out,
  // even if uniform.
  if (first.a != 255) return std::nullopt;
  for (int y = slice.y; y < slice.y + slice.height; ++y) {
    for (int x = slice.x; x < slice.x + slice.width; ++x) {
      if (!(image.At(x, y) == first)) return std::nullopt;
    }
  }
  return first;
}

RectInt ShownPart(const Image& image, RectInt rect) {
  const RectInt inside = Intersect(rect, {0, 0, image.Width(), image.Height()});
  if (!(inside == rect)) return rect;
  // The bounds start inside out, so the first visible texel sets all four, and right stays below
  // left if there is none. In a 10x10 rectangle at (0, 0) with visible texels at x 3 to 5 in row
  // 4, the result is x 2, y 3, width 5, height 3.
  int left = rect.x + rect.width, right = rect.x - 1, top = rect.y + rect.height, bottom = rect.y - 1;
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    for (int x = rect.x; x < rect.x + rect.width; ++x) {
      if (image.At(x, y).a == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left) return rect;
  // One texel more on each side: filtering at the shown part's edge reads it.
  return Intersect({left - 1, top - 1, right - left + 3, bottom - top + 3}, rect);
}

SpriteAtlas::SpriteAtlas(std::string address, std::shared_ptr<Texture> texture, std::span<const AtlasEntry> entries,
                         float pixelsPerUnit, const Image* pixels)
    : _address(std::move(address)) {
  for (const AtlasEntry& e : entries) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = e.name;
    sprite->address = _address + "/" + e.name;
    sprite->texture = texture;
    sprite->rect = e.rect;
    sprite->pivot = e.pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->border = e.border;
    // Given the image, these three values come from its pixels and those in the entry are ignored;
    // the rectangle, pivot and border still come from the entry.
    sprite->opaqueSlices = pixels ? OpaqueSlices(*pixels, e.rect, e.border) : e.opaqueSlices;
    sprite->shown = pixels ? ShownPart(*pixels, e.rect) : e.shown;
    sprite->flatMiddle = pixels ? FlatMiddle(*pixels, e.rect, e.border) : e.flatMiddle;
    // A repeated name replaces the earlier sprite. The sprites share ownership of one texture, so
    // a sprite still held elsewhere keeps it alive after the atlas is gone.
    _sprites[e.name] = std::move(sprite);
  }
}

std::shared_ptr<const Sprite> SpriteAtlas::Find(std::string_view name) const {
  auto found = _sprites.find(name);
  return found == _sprites.end() ? nullptr : found->second;
}

std::shared_ptr<const Sprite> SpriteAtlas::Get(std::string_view name) const {
  if (auto sprite = Find(name)) return sprite;
  throw std::out_of_range(fmt::format("the atlas {} has no sprite '{}'", _address, name));
}

// The names come out in the map's sorted order, not in the order of the index.
std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> names;
  for (auto& [name, sprite] : _sprites) names.push_back(name);
  return names;
}

}  // namespace Engine
