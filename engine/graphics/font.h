#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/graphics/image.h"
#include "engine/graphics/rect.h"

namespace Engine {

/// One page of a font's glyph atlas: white pixels whose alpha is the glyphs' coverage. Its version goes
/// up whenever glyphs are added, so that the device copy can be refreshed.
struct GlyphPage {
  Image image;
  std::uint64_t version = 0;
};

/// One character at one pixel size: where its picture sits in the atlas and how it advances the pen.
struct Glyph {
  /// Index into Font::Pages(), or -1 when the glyph has no picture (a space).
  int page = -1;
  RectInt rect;
  /// From the pen on the baseline to the picture's top-left corner, in pixels, y down.
  glm::vec2 offset{0.0f};
  float advance = 0;
  /// The font has no such character (it would draw as an empty box).
  bool missing = false;
};

/// A FreeType face rasterised on demand into a glyph atlas, per pixel size.
class Font final {
 public:
  static constexpr int kPageSize = 1024;

  /// Opens a TrueType or OpenType file; throws std::runtime_error naming it when it cannot.
  explicit Font(const std::filesystem::path& path);
  ~Font();
  Font(const Font&) = delete;

  /// The glyph of `code` at `pixelSize`, rasterised into the atlas on first use.
  const Glyph& GetGlyph(char32_t code, int pixelSize);
  bool HasCharacter(char32_t code) const;
  /// Baseline to baseline, and baseline to the top of the tallest glyph, in pixels.
  float LineHeight(int pixelSize);
  float Ascender(int pixelSize);
  const std::vector<std::unique_ptr<GlyphPage>>& Pages() const { return _pages; }
  const std::filesystem::path& Path() const { return _path; }

  /// The brush-style face the game writes Chinese in (LXGW WenKai), from the system's fonts.
  static std::filesystem::path DefaultPath();

 private:
  struct Native;
  struct Metrics {
    float lineHeight;
    float ascender;
  };
  void SetSize(int pixelSize);
  const Metrics& SizeMetrics(int pixelSize);
  RectInt Place(int width, int height, int& page);

  std::unique_ptr<Native> _native;
  std::filesystem::path _path;
  std::unordered_map<std::uint64_t, Glyph> _glyphs;
  std::unordered_map<int, Metrics> _metrics;
  std::vector<std::unique_ptr<GlyphPage>> _pages;
  int _currentSize = 0;
  // Shelf packing of the last page.
  int _shelfX = 0;
  int _shelfY = 0;
  int _shelfHeight = 0;
};

}  // namespace Engine
