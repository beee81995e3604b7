/*
 * Turns characters into pictures in shared atlas pages, rendering each pair of character and pixel
 * size once and answering from a map afterwards. A lookup that misses sets the face's size, has
 * FreeType render the glyph, reserves a rectangle with Place and copies the coverage there. The
 * face holds one size at a time for glyphs and metrics alike, so SetSize has to run before either
 * is read from it.
 */
#include "engine/graphics/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

struct Font::Native {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

Font::Font(const std::filesystem::path& path) : _native(std::make_unique<Native>()), _path(path) {
  if (FT_Init_FreeType(&_native->library) != 0) throw std::runtime_error("cannot start FreeType");
  if (FT_New_Face(_native->library, path.c_str(), 0, &_native->face) != 0) {
    // The destructor doesn't run when a constructor throws, so the library is released by hand
    // here.
    FT_Done_FreeType(_native->library);
    throw std::runtime_error("cannot open the font " + path.string());
  }
}

Font::~Font() {
  // The face belongs to the library and has to go before it.
  FT_Done_Face(_native->face);
  FT_Done_FreeType(_native->library);
}

std::filesystem::path Font::DefaultPath() {
  for (const char* candidate : {"/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf",
                                "/usr/share/fonts/opentype/lxgw-wenkai/LXGWWenKai-Regular.ttf"}) {
    if (std::filesystem::exists(candidate)) return candidate;
  }
  return "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf";
}

void Font::SetSize(int pixelSize) {
  if (_currentSize == pixelSize) return;
  FT_Set_Pixel_Sizes(_native->face, 0, static_cast<FT_UInt>(pixelSize));
  _currentSize = pixelSize;
}

const Font::Metrics& Font::SizeMetrics(int pixelSize) {
  pixelSize = std::max(pixelSize, 1);
  auto found = _metrics.find(pixelSize);
  if (found != _metrics.end()) return found->second;
  SetSize(pixelSize);
  const FT_Size_Metrics& m = _native->face->size->metrics;
  // FreeType gives these in 64ths of a pixel: a height of 1216 becomes 19.0.
  return _metrics[pixelSize] = {static_cast<float>(m.height) / 64.0f, static_cast<float>(m.ascender) / 64.0f};
}

float Font::LineHeight(int pixelSize) { return SizeMetrics(pixelSize).lineHeight; }
float Font::Ascender(int pixelSize) { return SizeMetrics(pixelSize).ascender; }

bool Font::HasCharacter(char32_t code) const { return FT_Get_Char_Index(_native->face, code) != 0; }

// Fills shelves left to right, keeping one empty pixel before and above each glyph. On a new page
// a 10x12 glyph lands at (1, 1) and moves _shelfX to 11, so its neighbour starts at x = 12. Only
// the last page is tried.
RectInt Font::Place(int width, int height, int& page) {
  constexpr int kPad = 1;
  if (width + kPad > kPageSize || height + kPad > kPageSize) throw std::runtime_error("a glyph is larger than a page");
  if (_pages.empty() || _shelfX + width + kPad > kPageSize) {
    _shelfX = 0;
    _shelfY += _shelfHeight;
    _shelfHeight = 0;
  }
  if (_pages.empty() || _shelfY + height + kPad > kPageSize) {
    _pages.push_back(std::make_unique<GlyphPage>(GlyphPage{Image(kPageSize, kPageSize, {255, 255, 255, 0}), 0}));
    _shelfX = _shelfY = _shelfHeight = 0;
  }
  page = static_cast<int>(_pages.size()) - 1;
  RectInt rect{_shelfX + kPad, _shelfY + kPad, width, height};
  _shelfX += width + kPad;
  _shelfHeight = std::max(_shelfHeight, height + kPad);
  return rect;
}

const Glyph& Font::GetGlyph(char32_t code, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  // Sizes up to 512 fit in the low 10 bits, so keys can't collide: code 65 at size 32 gives 65 *
  // 1024 + 32 = 66592.
  const std::uint64_t key = (static_cast<std::uint64_t>(code) << 10) | static_cast<std::uint64_t>(pixelSize);
  auto found = _glyphs.find(key);
  if (found != _glyphs.end()) return found->second;

  Glyph glyph;
  SetSize(pixelSize);
  const FT_UInt index = FT_Get_Char_Index(_native->face, code);
  glyph.missing = index == 0;
  if (FT_Load_Glyph(_native->face, index, FT_LOAD_DEFAULT) == 0 &&
      FT_Render_Glyph(_native->face->glyph, FT_RENDER_MODE_NORMAL) == 0) {
    const FT_GlyphSlot slot = _native->face->glyph;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.width > 0 && bitmap.rows > 0) {
      glyph.rect = Place(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), glyph.page);
      // FreeType measures bitmap_top upwards from the baseline; offset has y down, hence the
      // minus.
      glyph.offset = {static_cast<float>(slot->bitmap_left), -static_cast<float>(slot->bitmap_top)};
      GlyphPage& page = *_pages[static_cast<std::size_t>(glyph.page)];
      for (unsigned row = 0; row < bitmap.rows; ++row) {
        // Rows are pitch bytes apart, which can differ from the width.
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
        for (unsigned column = 0; column < bitmap.width; ++column) {
          page.image.Set(glyph.rect.x + static_cast<int>(column), glyph.rect.y + static_cast<int>(row),
                         {255, 255, 255, src[column]});
        }
      }
      ++page.version;
    }
  }
  // A glyph that failed to render is stored too, with page -1 and no advance, so it isn't tried
  // again. References into an unordered_map survive later insertions.
  return _glyphs.emplace(key, glyph).first->second;
}

}  // namespace Engine
