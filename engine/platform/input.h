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

/// A key that edits text, apart from the characters typed.
enum class EditKey { Backspace, Return };

/// The text an input method is composing and has not committed yet ("ni" on the way to 你), with the
/// cursor inside it in characters.
struct Composition {
  std::string text;
  int cursor = 0;
};

/// The input handed to the engine: the window pushes events, tests push their own; the UI takes them in
/// the first step of the frame.
class Input final {
 public:
  void PushPointer(PointerEvent event) { _pointers.push_back(event); }
  void PushText(std::string text) { _text.push_back(std::move(text)); }
  std::vector<PointerEvent> TakePointerEvents() { return std::exchange(_pointers, {}); }
  std::vector<std::string> TakeText() { return std::exchange(_text, {}); }
  void PushKey(EditKey key) { _keys.push_back(key); }
  std::vector<EditKey> TakeKeys() { return std::exchange(_keys, {}); }
  /// The input method's current composition; empty once it commits or is cancelled.
  void SetComposition(Composition composition) { _composition = std::move(composition); }
  const Composition& CurrentComposition() const { return _composition; }
  /// Asked for by a focused input field: the window then takes text (and shows a phone's keyboard).
  void SetTextInputWanted(bool wanted) { _textWanted = wanted; }
  bool TextInputWanted() const { return _textWanted; }
  void RequestQuit() { _quit = true; }
  bool QuitRequested() const { return _quit; }

 private:
  std::vector<PointerEvent> _pointers;
  std::vector<std::string> _text;
  std::vector<EditKey> _keys;
  Composition _composition;
  bool _textWanted = false;
  bool _quit = false;
};

}  // namespace Engine
