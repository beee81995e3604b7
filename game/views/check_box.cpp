/*
 * Button clicks go through SetIsChecked, which stores the value before telling the listener, so
 * IsChecked already gives the new state there.
 */
#include "game/views/check_box.h"

#include "engine/ui/button.h"

namespace Components {

void CheckBox::OnWake() {
  if (auto* button = GetComponent<Engine::Button>()) {
    button->onClick.AddListener(*this, [this] { SetIsChecked(!_isChecked); });
  }
  checkedObject->SetActive(_isChecked);
}

void CheckBox::SetIsChecked(bool value) {
  _isChecked = value;
  if (OnValueChanged) OnValueChanged(value);
  checkedObject->SetActive(value);
}

}  // namespace Components
