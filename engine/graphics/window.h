#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/graphics/image.h"
#include "engine/graphics/rect.h"

namespace Engine {

class Input;

/// How the window is opened.
struct WindowOptions {
  /// Portrait, in pixels; ignored when full screen.
  int width = 540;
  int height = 960;
  /// Draws offscreen (SDL's offscreen video driver over Mesa): no display is needed.
  bool headless = false;
#if defined(__ANDROID__) || defined(__IPHONEOS__)
  bool fullscreen = true;
#else
  bool fullscreen = false;
#endif
  bool resizable = true;
  std::string title = "墨侠";
};

/// The game's window and its drawing device. Each frame is drawn into an image of the window's size that
/// is then shown, so a frame can be read back (tests, screenshots) at any time after it is drawn.
class Window final {
 public:
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;

  /// The size of a frame in pixels.
  glm::ivec2 Size() const { return _size; }
  /// The device's name ("opengl", "opengles2", "software").
  const std::string& DeviceName() const { return _deviceName; }
  bool Headless() const { return _headless; }
  /// SDL's renderer, for the graphics code's own .cpp files.
  void* NativeRenderer() const;

  /// Asks for a new size; the frame follows when the window reports it (at once offscreen).
  void SetSize(int width, int height);
  /// Takes the window's events: quit, resizes, mouse and touch as pointer events, typed and composed text
  /// and the editing keys; starts and stops text input as the input asks.
  void PumpEvents(Input& input);
  /// Points drawing at the frame image.
  void BeginFrame();
  /// Shows the frame image in the window; headless, hands it to the device.
  void Present();
  /// Returns once the device has drawn everything it was handed.
  void Finish();
  /// The last drawn frame's pixels in `rect` (window pixels, top-left origin).
  Image ReadPixels(RectInt rect) const;

 private:
  struct Native;
  void MakeFrameTarget();
  glm::vec2 ToPixels(int x, int y) const;

  std::unique_ptr<Native> _native;
  glm::ivec2 _size{0};
  std::string _deviceName;
  bool _headless = false;
  bool _textInput = false;
};

}  // namespace Engine
