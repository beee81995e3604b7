#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/color.h"

namespace Engine {

/// Pixels in memory, 8-bit RGBA, rows top to bottom: a loaded PNG, a glyph page, or a frame read back.
class Image final {
 public:
  Image() = default;
  Image(int width, int height, Color32 fill = {0, 0, 0, 0});

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Empty() const { return _width == 0 || _height == 0; }
  /// A pixel; (0, 0) is the top-left corner.
  Color32 At(int x, int y) const { return _pixels[Index(x, y)]; }
  void Set(int x, int y, Color32 c) { _pixels[Index(x, y)] = c; }
  const Color32* Data() const { return _pixels.data(); }
  Color32* Data() { return _pixels.data(); }
  /// Copies `source` with its top-left corner at (x, y); parts outside are cut.
  void Blit(const Image& source, int x, int y);

  /// Reads a PNG; throws std::runtime_error naming the file when it cannot.
  static Image LoadPng(const std::filesystem::path& path);
  /// The width and height a PNG file's header gives, without reading its pixels; throws
  /// std::runtime_error naming the file when it is missing or no PNG.
  static glm::ivec2 PngSize(const std::filesystem::path& path);
  /// Decodes a PNG (or another format SDL_image reads) held in memory, such as a downloaded file; throws
  /// std::runtime_error when the bytes are no image.
  static Image DecodePng(std::span<const std::uint8_t> bytes);
  /// Writes a PNG; throws std::runtime_error naming the file when it cannot.
  void SavePng(const std::filesystem::path& path) const;
  /// The image as PNG bytes; without alpha, as 24-bit RGB.
  std::vector<std::uint8_t> EncodePng(bool alpha = true) const;

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) + static_cast<std::size_t>(x);
  }

  int _width = 0;
  int _height = 0;
  std::vector<Color32> _pixels;
};

}  // namespace Engine
