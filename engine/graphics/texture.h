#pragma once

#include <functional>
#include <memory>
#include <tuple>
#include <utility>

namespace Engine {

/// An image on the graphics device, made by the Renderer; sprites and glyph pages draw from it.
class Texture final {
 public:
  /// What a texture made on first use hands over: the device's handle (nullptr when it could not be made)
  /// and what frees it.
  using Made = std::pair<void*, std::shared_ptr<void>>;

  /// `native` is the device's handle; `release` frees it (it is skipped once the device is gone).
  Texture(void* native, int width, int height, std::shared_ptr<void> release)
      : _native(native), _width(width), _height(height), _release(std::move(release)) {}
  /// A texture of that size whose pixels reach the device the first time it is drawn: `make` reads them and
  /// makes the device's texture, once. A run that never draws it never reads its file.
  Texture(int width, int height, std::function<Made()> make) : _width(width), _height(height), _make(std::move(make)) {}
  Texture(const Texture&) = delete;

  int Width() const { return _width; }
  int Height() const { return _height; }
  /// The device's handle, for the renderer's own code; made now if it was left for first use (nullptr if
  /// that failed).
  void* Native() const {
    if (_make) MakeNow();
    return _native;
  }
  /// The pixels are on the device (made at once, or drawn once since).
  bool OnDevice() const { return !_make; }

 private:
  void MakeNow() const {
    auto make = std::move(_make);
    _make = nullptr;
    std::tie(_native, _release) = make();
  }

  mutable void* _native = nullptr;
  int _width;
  int _height;
  mutable std::shared_ptr<void> _release;
  mutable std::function<Made()> _make;
};

}  // namespace Engine
