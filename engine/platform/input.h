#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

/// One touch or mouse event, in window pixels from the top-left corner.
struct PointerEvent {
  enum class Phase { Down, Move, Up };
  int pointerId = 0;
  Phase phase = Phase::Down;
  glm::vec2 position{0.0f};
};

/// The input handed to the engine: the window pushes events, tests push their own; the UI takes them in
/// the first step of the frame.
class Input final {
 public:
  void PushPointer(PointerEvent event) { _pointers.push_back(event); }
  void PushText(std::string text) { _text.push_back(std::move(text)); }
  std::vector<PointerEvent> TakePointerEvents() { return std::exchange(_pointers, {}); }
  std::vector<std::string> TakeText() { return std::exchange(_text, {}); }
  void RequestQuit() { _quit = true; }
  bool QuitRequested() const { return _quit; }

 private:
  std::vector<PointerEvent> _pointers;
  std::vector<std::string> _text;
  bool _quit = false;
};

}  // namespace Engine
