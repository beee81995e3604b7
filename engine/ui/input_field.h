#pragma once

#include <string>

#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/listeners.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/ui_system.h"

namespace Engine {

class Graphic;
class Text;

/// A one-line text box: a tap gives it the focus (and on a phone the soft keyboard); typed and composed text
/// (an input method's "ni" before it becomes 你) shows in its label as written, never as markup; the limit
/// counts characters, not bytes.
class InputField final : public Component, public PointerClickHandler, public TextInputTarget {
 public:
  static void Describe(Fields<InputField>& fields) {
    fields.Add("text", &InputField::text);
    fields.Add("characterLimit", &InputField::characterLimit);
    fields.Add("textComponent", &InputField::textComponent);
    fields.Add("placeholder", &InputField::placeholder);
    fields.Add("interactable", &InputField::interactable);
    fields.Add("caret", &InputField::caret);
  }

  std::string text;
  /// 0: no limit.
  int characterLimit = 0;
  Ref<Text> textComponent;
  /// Shown while the field is empty.
  Ref<Graphic> placeholder;
  bool interactable = true;
  /// A thin mark kept after the last character, blinking while the field has the focus.
  Ref<Graphic> caret;

  Listeners<const std::string&> onValueChanged;
  Listeners<const std::string&> onEndEdit;

  const std::string& GetText() const { return text; }
  /// Cut to the limit.
  void SetText(std::string_view value);
  bool IsFocused() const { return _focused; }
  const std::string& CompositionText() const { return _composition; }
  void Focus();
  void Unfocus();

  void OnPointerClick(PointerEventData& event) override;
  void OnTextInput(const std::string& typed) override;
  void OnEditKey(EditKey key) override;
  void OnComposition(const Composition& composition) override;
  void OnFocusChanged(bool focused) override;

 protected:
  void OnWake() override { Show(); }
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  void Show();

  std::string _composition;
  bool _focused = false;
  double _focusTime = 0;
};

/// Counts UTF-8 characters, and cuts a text to its first `count` characters.
int CountCharacters(std::string_view text);
std::string FirstCharacters(std::string_view text, int count);

}  // namespace Engine
