#pragma once

#include <functional>

#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "framework/core/zorvek_behaviour.h"

namespace Components {

/// A tick box: its own button flips it, and it shows its check mark while ticked.
class CheckBox final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  static void Describe(Engine::Fields<CheckBox>& fields) {
    fields.Add("checkedObject", &CheckBox::checkedObject, Engine::Required);
  }

  Engine::Ref<Engine::Entity> checkedObject;
  /// Told every value set, also one equal to the current.
  std::function<void(bool)> OnValueChanged;

  bool IsChecked() const { return _isChecked; }
  void SetIsChecked(bool value);

 protected:
  void OnWake() override;

 private:
  bool _isChecked = false;
};

}  // namespace Components
