#include "engine/graphics/sprite_atlas.h"

#include <algorithm>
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
    fields >> e.name >> e.rect.x >> e.rect.y >> e.rect.width >> e.rect.height >> e.pivot.x >> e.pivot.y >> e.border.x >>
        e.border.y >> e.border.z >> e.border.w;
    bool good = fields && e.rect.width > 0 && e.rect.height > 0;
    if (good && !(fields >> std::ws).eof()) {
      int opaque = -1;
      good = (fields >> opaque) && opaque >= 0 && opaque <= 0x1FF && (fields >> std::ws).eof();
      e.opaqueSlices = static_cast<std::uint16_t>(opaque);
    }
    if (!good) {
      throw std::runtime_error(
          fmt::format("{}:{}: an atlas line is 'name x y width height pivotX pivotY left bottom "
                      "right top [opaque 0-511]', not '{}'",
                      source, number, line));
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

std::string WriteAtlasIndex(std::span<const AtlasEntry> entries) {
  std::string out = "# name x y width height pivotX pivotY left bottom right top opaque\n";
  for (const AtlasEntry& e : entries) {
    out += fmt::format("{} {} {} {} {} {} {} {} {} {} {} {}\n", e.name, e.rect.x, e.rect.y, e.rect.width, e.rect.height,
                       e.pivot.x, e.pivot.y, e.border.x, e.border.y, e.border.z, e.border.w, e.opaqueSlices);
  }
  return out;
}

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
  imageSize = {std::max(width, 1), std::max(y + rowHeight + padding, 1)};
  return places;
}

std::uint16_t OpaqueSlices(const Image& image, RectInt rect, glm::vec4 border) {
  const RectInt inside = Intersect(rect, {0, 0, image.Width(), image.Height()});
  if (!(inside == rect)) return 0;
  // Slice edges in image pixels; rows go down, so the bottom slices are the rectangle's last rows.
  const auto at = [](float v) { return static_cast<int>(std::lround(v)); };
  const int xs[4] = {rect.x, rect.x + at(border.x), rect.x + rect.width - at(border.z), rect.x + rect.width};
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
      if (all || xs[column + 1] <= xs[column] || ys[row] <= ys[row + 1]) opaque |= 1u << (row * 3 + column);
    }
  }
  return opaque;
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
    sprite->opaqueSlices = pixels ? OpaqueSlices(*pixels, e.rect, e.border) : e.opaqueSlices;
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

std::vector<std::string> SpriteAtlas::Names() const {
  std::vector<std::string> names;
  for (auto& [name, sprite] : _sprites) names.push_back(name);
  return names;
}

}  // namespace Engine
