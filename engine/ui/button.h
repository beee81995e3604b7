#pragma once

#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/listeners.h"
#include "engine/ui/pointer_events.h"

namespace Engine {

/// A tappable element: it calls its listeners on a tap (a press and release without a drag), tints its
/// graphic while pressed or disabled, and ignores taps while it or a canvas group above it is not
/// interactable.
class Button : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  static void Describe(Fields<Button>& fields) {
    fields.Add("interactable", &Button::interactable);
    fields.Add("targetGraphic", &Button::targetGraphic);
    fields.Add("normalColor", &Button::normalColor);
    fields.Add("pressedColor", &Button::pressedColor);
    fields.Add("disabledColor", &Button::disabledColor);
  }

  bool interactable = true;
  /// The graphic tinted by the state; the entity's own when empty.
  Ref<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color pressedColor = Color::Hex(0xc8c8c8);
  Color disabledColor = Color::Hex(0xc8c8c8, 0.5f);

  Listeners<> onClick;

  bool IsInteractable() const;
  bool IsPressed() const { return _pressed; }
  /// As a tap would, when interactable.
  void Click();

  void OnPointerDown(PointerEventData& event) override;
  void OnPointerUp(PointerEventData& event) override;
  void OnPointerClick(PointerEventData& event) override;

 protected:
  void OnLateUpdate() override { UpdateTint(); }
  void OnDisable() override;
  /// What a tap does; a button calls its listeners.
  virtual void Press() { onClick.Invoke(); }
  void UpdateTint();

 private:
  bool _pressed = false;
};

/// A check box: a tap turns it on or off, shows its check mark while on and tells its listeners.
class Toggle final : public Button {
 public:
  static void Describe(Fields<Toggle>& fields) {
    fields.Add("isOn", &Toggle::isOn);
    fields.Add("graphic", &Toggle::graphic);
  }

  bool isOn = false;
  /// The check mark, shown while on.
  Ref<Graphic> graphic;
  Listeners<bool> onValueChanged;

  bool IsOn() const { return isOn; }
  void SetIsOn(bool on);

 protected:
  void OnWake() override { ShowMark(); }
  void Press() override { SetIsOn(!isOn); }

 private:
  void ShowMark();
};

}  // namespace Engine
