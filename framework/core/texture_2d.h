#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "engine/graphics/image.h"
#include "engine/graphics/texture.h"

namespace Engine {
class Renderer;
}  // namespace Engine

namespace Zorvek::Runtime::Core {

/// A picture that came from outside the build (a download, a cache file): its pixels, kept so that it can be
/// written back as PNG, and its copy on the graphics device when the world draws.
class Texture2D final {
 public:
  explicit Texture2D(Engine::Image pixels, std::shared_ptr<Engine::Texture> texture = nullptr)
      : _pixels(std::move(pixels)), _texture(std::move(texture)) {}

  /// Decodes PNG (or JPEG) bytes; the device copy is made on `renderer` when one is given (the renderer of
  /// the world that will draw it). Throws std::runtime_error for bytes that are no image.
  static std::shared_ptr<Texture2D> Decode(std::span<const std::uint8_t> bytes, Engine::Renderer* renderer = nullptr);
  /// Reads an image file the same way.
  static std::shared_ptr<Texture2D> Load(const std::filesystem::path& path, Engine::Renderer* renderer = nullptr);

  int Width() const { return _pixels.Width(); }
  int Height() const { return _pixels.Height(); }
  const Engine::Image& Pixels() const { return _pixels; }
  /// The device copy; null in a world that does not draw.
  const std::shared_ptr<Engine::Texture>& Texture() const { return _texture; }

  /// Writes the pixels as a PNG file, replacing one that is there.
  void SavePng(const std::filesystem::path& path) const { _pixels.SavePng(path); }

 private:
  static std::shared_ptr<Texture2D> Upload(Engine::Image pixels, Engine::Renderer* renderer);

  Engine::Image _pixels;
  std::shared_ptr<Engine::Texture> _texture;
};

}  // namespace Zorvek::Runtime::Core
