/*
 * Turns pointer events into a button's pressed state, tint and tap, and adds the check box built
 * on it. A click passes the interactable test before it reaches `Press`, which the toggle
 * overrides to flip its value.
 */
#include "engine/ui/button.h"

#include "engine/scene/entity.h"

namespace Engine {

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && GroupsAllowInteraction(GetEntity());
}

void Button::Click() {
  if (IsInteractable()) Press();
}

void Button::OnPointerDown(PointerEventData&) {
  _pressed = IsInteractable();
  UpdateTint();
}

void Button::OnPointerUp(PointerEventData&) {
  _pressed = false;
  UpdateTint();
}

void Button::OnPointerClick(PointerEventData& event) {
  // Marked used even when the button isn't interactable and ignores the tap.
  event.used = true;
  Click();
}

void Button::OnDisable() {
  _pressed = false;
  UpdateTint();
}

void Button::UpdateTint() {
  // The tint goes to the chosen graphic, else to the entity's own; with neither there is nothing
  // to tint.
  Graphic* target = targetGraphic.TryGet();
  if (!target) target = GetComponent<Graphic>();
  if (!target) return;
  target->stateTint = !IsInteractable() ? disabledColor : _pressed ? pressedColor : normalColor;
}

void Toggle::SetIsOn(bool on) {
  // Setting the current value again tells no one, so a listener may repeat it without starting a
  // loop.
  if (on == isOn) return;
  isOn = on;
  ShowMark();
  onValueChanged.Invoke(on);
}

void Toggle::ShowMark() {
  if (Graphic* mark = graphic.TryGet()) mark->SetEnabled(isOn);
}

}  // namespace Engine
