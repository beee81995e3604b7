#pragma once

#include <memory>

namespace Engine {

/// An image on the graphics device, made by the Renderer; sprites and glyph pages draw from it.
class Texture final {
 public:
  /// `native` is the device's handle; `release` frees it (it is skipped once the device is gone).
  Texture(void* native, int width, int height, std::shared_ptr<void> release)
      : _native(native), _width(width), _height(height), _release(std::move(release)) {}
  Texture(const Texture&) = delete;

  int Width() const { return _width; }
  int Height() const { return _height; }
  /// The device's handle, for the renderer's own code.
  void* Native() const { return _native; }

 private:
  void* _native;
  int _width;
  int _height;
  std::shared_ptr<void> _release;
};

}  // namespace Engine
