/*
 * Keeps an edited UTF-8 string in step with its label, placeholder and caret. Typed text and
 * backspace go through SetText, which cuts to the limit, redraws through Show and tells the
 * listeners; composed text stays apart in _composition until it is typed. Focus is requested from
 * the UiSystem, and OnFocusChanged records the result.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Engine {

int CountCharacters(std::string_view text) {
  int n = 0;
  // Continuation bytes look like 10xxxxxx and are skipped: "a你" is 4 bytes but counts 2.
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

std::string FirstCharacters(std::string_view text, int count) {
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // Stops at the first byte of the character after the last one kept, so no character is
      // split.
      if (n == count) return std::string(text.substr(0, i));
      ++n;
    }
  }
  return std::string(text);
}

void InputField::SetText(std::string_view value) {
  std::string cut = characterLimit > 0 ? FirstCharacters(value, characterLimit) : std::string(value);
  // An unchanged text returns before Show and the listeners.
  if (cut == text) return;
  text = std::move(cut);
  Show();
  onValueChanged.Invoke(text);
}

void InputField::Focus() {
  if (auto* ui = GetWorld().GetSystem<UiSystem>()) ui->SetFocus(this);
}

void InputField::Unfocus() {
  if (auto* ui = GetWorld().GetSystem<UiSystem>(); ui && ui->Focus() == this) ui->SetFocus(nullptr);
}

void InputField::OnPointerClick(PointerEventData& event) {
  // The tap is consumed even when the field refuses the focus.
  event.used = true;
  if (interactable && GroupsAllowInteraction(GetEntity())) Focus();
}

void InputField::OnTextInput(const std::string& typed) {
  _composition.clear();
  SetText(text + typed);
  // SetText returns early when the limit is already reached, yet the label must still lose the
  // cleared composition.
  Show();
}

void InputField::OnEditKey(EditKey key) {
  if (key == EditKey::Return) {
    Unfocus();
    return;
  }
  if (text.empty()) return;
  // Steps back to the last character's first byte: for "a你" end goes from 3 to 1, leaving "a".
  std::size_t end = text.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  SetText(std::string_view(text).substr(0, end));
}

void InputField::OnComposition(const Composition& composition) {
  if (composition.text == _composition) return;
  _composition = composition.text;
  Show();
}

void InputField::OnFocusChanged(bool focused) {
  if (_focused && !focused) {
    _composition.clear();
    // Cleared before onEndEdit, so listeners already see an unfocused field.
    _focused = false;
    Show();
    onEndEdit.Invoke(text);
    return;
  }
  _focused = focused;
  _focusTime = GetWorld().Time().UnscaledTime();
  Show();
}

void InputField::OnLateUpdate() {
  Graphic* mark = caret.TryGet();
  if (!mark) return;
  // Lit for the first half of each second, counted from the moment of focus.
  const bool shown = _focused && std::fmod(GetWorld().Time().UnscaledTime() - _focusTime, 1.0) < 0.5;
  mark->SetEnabled(shown);
  Text* label = textComponent.TryGet();
  const RectTransform* labelRect = label ? RectOf(label->GetEntity()) : nullptr;
  if (!shown || !labelRect || label->GetEntity().Parent() != mark->GetEntity().Parent()) return;
  // After the drawn text of a left-aligned label that shares the caret's parent.
  const glm::vec3 at = mark->GetEntity().LocalPosition();
  const float left = label->GetEntity().LocalPosition().x + labelRect->GetRect().x;
  const float x = left + label->Layout().size.x + 4;
  if (at.x != x) mark->GetEntity().SetLocalPosition({x, at.y, at.z});
}

void InputField::OnDisable() { Unfocus(); }

void InputField::Show() {
  // What the player typed is shown as written: markup in it is never read.
  if (Text* label = textComponent.TryGet()) label->SetPlainText(text + _composition);
  if (Graphic* hint = placeholder.TryGet()) hint->SetEnabled(text.empty() && _composition.empty());
}

}  // namespace Engine
