#include "engine/graphics/window.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/platform/input.h"

namespace Engine {

namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MOXIA_LEAK_CHECKED 1
#endif
#endif

// Mesa's EGL unloads its driver when the last display closes, and the leak checker cannot name memory of
// an unloaded library, so every drawing test would end in an unattributable "leak". Under the sanitizers
// the driver stays loaded for the process's life, which keeps its memory reachable.
void PinGraphicsDriver() {
#ifdef MOXIA_LEAK_CHECKED
  static const bool pinned = [] {
    for (const char* library : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                "/usr/lib/x86_64-linux-gnu/dri/kms_swrast_dri.so"}) {
      dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
    return true;
  }();
  (void)pinned;
#endif
}

}  // namespace

struct Window::Native {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* frame = nullptr;
  // OpenGL's own flush and finish, which SDL's renderer does not offer; null on other devices.
  void (*glFlush)() = nullptr;
  void (*glFinish)() = nullptr;
};

Window::Window(const WindowOptions& options) : _native(std::make_unique<Native>()), _headless(options.headless) {
  if (options.headless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Offscreen, Mesa's software rasterizer draws. Its 8-bit path for plain rectangles is slower than its
    // general one on our frames (a town frame on one core: 9.4 ms against 5.4), so it is turned off unless
    // the environment already chose.
    setenv("LP_PERF", "no_linear", 0);
  }
  PinGraphicsDriver();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("cannot start the video system: ") + SDL_GetError());
  }
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.headless) flags |= SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen && !options.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_ALLOW_HIGHDPI;
  _native->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  if (!_native->window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  }
  // OpenGL (Mesa offscreen) first; SDL falls back to what it has.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  _native->renderer = SDL_CreateRenderer(_native->window, -1, SDL_RENDERER_TARGETTEXTURE);
  if (!_native->renderer) _native->renderer = SDL_CreateRenderer(_native->window, -1, SDL_RENDERER_SOFTWARE);
  if (!_native->renderer) {
    SDL_DestroyWindow(_native->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(_native->renderer, &info);
  _deviceName = info.name;
  if (_deviceName == "opengl" || _deviceName == "opengles2") {
    _native->glFlush = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    _native->glFinish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  }
  MakeFrameTarget();
  // Desktop SDL takes text from the start; text is taken only while a field asks for it.
  SDL_StopTextInput();
}

Window::~Window() {
  if (_native->frame) SDL_DestroyTexture(_native->frame);
  SDL_DestroyRenderer(_native->renderer);
  SDL_DestroyWindow(_native->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void* Window::NativeRenderer() const { return _native->renderer; }

void Window::MakeFrameTarget() {
  int width = 0, height = 0;
  SDL_SetRenderTarget(_native->renderer, nullptr);
  SDL_GetRendererOutputSize(_native->renderer, &width, &height);
  if (_native->frame && glm::ivec2(width, height) == _size) return;
  if (_native->frame) SDL_DestroyTexture(_native->frame);
  _size = {width, height};
  _native->frame =
      SDL_CreateTexture(_native->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!_native->frame) throw std::runtime_error(std::string("cannot make the frame image: ") + SDL_GetError());
}

glm::vec2 Window::ToPixels(int x, int y) const {
  // On a high-density screen the mouse speaks in window points, drawing in pixels.
  int width = 0, height = 0;
  SDL_GetWindowSize(_native->window, &width, &height);
  const float sx = width > 0 ? static_cast<float>(_size.x) / static_cast<float>(width) : 1;
  const float sy = height > 0 ? static_cast<float>(_size.y) / static_cast<float>(height) : 1;
  return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

void Window::PumpEvents(Input& input) {
  // A focused input field asks for text; on a phone this shows the soft keyboard and hides it again.
  if (input.TextInputWanted() != _textInput) {
    _textInput = input.TextInputWanted();
    if (_textInput) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
      input.SetComposition({});
    }
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        input.RequestQuit();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) MakeFrameTarget();
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        input.PushPointer({0, event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Phase::Down : PointerEvent::Phase::Up,
                           ToPixels(event.button.x, event.button.y)});
        break;
      case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !event.motion.state) break;
        input.PushPointer({0, PointerEvent::Phase::Move, ToPixels(event.motion.x, event.motion.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        const auto phase = event.type == SDL_FINGERDOWN ? PointerEvent::Phase::Down
                           : event.type == SDL_FINGERUP ? PointerEvent::Phase::Up
                                                        : PointerEvent::Phase::Move;
        input.PushPointer(
            {static_cast<int>(event.tfinger.fingerId) + 1,
             phase,
             {event.tfinger.x * static_cast<float>(_size.x), event.tfinger.y * static_cast<float>(_size.y)}});
        break;
      }
      case SDL_TEXTINPUT:
        input.PushText(event.text.text);
        input.SetComposition({});
        break;
      case SDL_TEXTEDITING:
        input.SetComposition({event.edit.text, event.edit.start});
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.sym == SDLK_BACKSPACE) input.PushKey(EditKey::Backspace);
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
          input.PushKey(EditKey::Return);
        break;
      default:
        break;
    }
  }
}

void Window::SetSize(int width, int height) {
  SDL_SetWindowSize(_native->window, width, height);
  // A desktop window reports its new size as an event; offscreen there is none.
  if (_headless) MakeFrameTarget();
}

void Window::BeginFrame() {
  SDL_SetRenderTarget(_native->renderer, _native->frame);
  SDL_RenderSetClipRect(_native->renderer, nullptr);
}

void Window::Present() {
  SDL_SetRenderTarget(_native->renderer, nullptr);
  // Headless, nobody looks: the frame image is what is read back. The device is still handed the frame,
  // or a software device queues every frame it was given and its memory grows without end.
  if (_headless) {
    SDL_RenderFlush(_native->renderer);
    if (_native->glFlush) _native->glFlush();
    return;
  }
  SDL_RenderSetClipRect(_native->renderer, nullptr);
  SDL_RenderCopy(_native->renderer, _native->frame, nullptr, nullptr);
  SDL_RenderPresent(_native->renderer);
}

void Window::Finish() {
  SDL_RenderFlush(_native->renderer);
  // OpenGL finishes the current context's work, which is ours unless another window drew since.
  if (_native->glFinish && SDL_GL_GetCurrentWindow() == _native->window) {
    _native->glFinish();
    return;
  }
  // A pixel read back waits for the frame as well.
  std::uint8_t pixel[4];
  const SDL_Rect one{0, 0, 1, 1};
  SDL_Texture* previous = SDL_GetRenderTarget(_native->renderer);
  SDL_SetRenderTarget(_native->renderer, _native->frame);
  SDL_RenderReadPixels(_native->renderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
  SDL_SetRenderTarget(_native->renderer, previous);
}

Image Window::ReadPixels(RectInt rect) const {
  Image image(rect.width, rect.height);
  if (rect.width <= 0 || rect.height <= 0) return image;
  SDL_Texture* previous = SDL_GetRenderTarget(_native->renderer);
  SDL_SetRenderTarget(_native->renderer, _native->frame);
  const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
  if (SDL_RenderReadPixels(_native->renderer, &area, SDL_PIXELFORMAT_RGBA32, image.Data(), rect.width * 4) != 0) {
    Log::Error("cannot read the frame back: {}", SDL_GetError());
  }
  SDL_SetRenderTarget(_native->renderer, previous);
  return image;
}

}  // namespace Engine
