/*
 * Builds the console's text from the lines sent during one frame and hands the whole buffer to the
 * text widget after each new line. AddMessage compares frame numbers to know when to start over,
 * and raises a flag that keeps OnLateUpdate from hiding the entity in that frame. Folding disables
 * the text component alone, and AddMessage then drops what it is sent.
 */
#include "game/foundation/debug/debug_on_screen_console.h"

#include <fmt/format.h>

#include "engine/core/utf8.h"
#include "engine/scene/world.h"
#include "game/foundation/debug/ui_rect_extensions.h"

namespace Tools::Debug {
namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Counts code points, not bytes. Where the decoder reports a length of zero the loop steps one
// byte, so it still ends.
int Characters(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    char32_t code = 0;
    const std::size_t length = Engine::DecodeUtf8Char(text, i, code);
    i += length ? length : 1;
  }
  return count;
}

}  // namespace

void DebugOnScreenConsole::OnWake() {
  ConsoleText->color = LabelColor;
  _stringBuilder.clear();
  _uiRect = GetComponent<Engine::RectTransform>();
  _valueTagEnd = "</size></color>";
}

bool DebugOnScreenConsole::TextShown() const { return ConsoleText && ConsoleText->IsActiveAndEnabled(); }

void DebugOnScreenConsole::SetFontSize(int fontSize) {
  // The tag is empty until the first call, so it must be built even if the widget already has this
  // size.
  if (fontSize == ConsoleText->fontSize && !_valueTagStart.empty()) return;
  ConsoleText->fontSize = fontSize;
  // The cast cuts the fraction: size 30 at ratio 1.35 gives 40.
  const int valueSize = static_cast<int>(ValueSizeRatio * static_cast<float>(fontSize));
  _valueTagStart = fmt::format("<color={}><size={}>", ValueColor, valueSize);
}

void DebugOnScreenConsole::AddMessage(std::string_view label, std::string_view value, int fontSize) {
  // Has to precede the test below, because text on an inactive entity does not count as shown.
  if (!GetEntity().ActiveSelf()) GetEntity().SetActive(true);
  if (!TextShown()) return;  // folded
  _newMessageThisFrame = true;
  SetFontSize(fontSize);
  const auto frame = static_cast<long long>(GetWorld().Time().FrameCount());
  if (frame != _lastAppendAtFrame) {
    _stringBuilder.clear();
    _numberOfMessages = 0;
    _largestMessageLength = 0;
  }
  _lastAppendAtFrame = frame;
  if (!_stringBuilder.empty()) _stringBuilder += "\n";
  // The label is ours and the value comes from code: both are escaped, only our tags are markup.
  _stringBuilder +=
      Engine::EscapeRichText(Upper(label)) + " " + _valueTagStart + Engine::EscapeRichText(value) + _valueTagEnd;
  _largestMessageLength = std::max(_largestMessageLength, Characters(label));
  ++_numberOfMessages;
  ConsoleText->SetText(_stringBuilder);
}

void DebugOnScreenConsole::OnLateUpdate() {
  // A folded console fails TextShown, so its entity stays active and can still be opened.
  if (!_newMessageThisFrame && TextShown()) GetEntity().SetActive(false);
  _newMessageThisFrame = false;
}

void DebugOnScreenConsole::Toggle() {
  Engine::RectTransform* background =
      BackgroundImage ? BackgroundImage->GetComponent<Engine::RectTransform>() : nullptr;
  const bool shown = TextShown();
  if (background) {
    if (ConsoleText->Enabled()) {
      // Remembered just before shrinking, so that opening restores the size the background had.
      _openBackgroundWidth = background->sizeDelta;
      background->sizeDelta = _closedSize;
    } else {
      background->sizeDelta = _openBackgroundWidth;
    }
  }
  ConsoleText->SetEnabled(!shown);
}

void DebugOnScreenConsole::SetScreenOffset(float top, float left) {
  UIRectExtensions::SetTop(*Container, top);
  UIRectExtensions::SetLeft(*Container, left);
}

}  // namespace Tools::Debug
