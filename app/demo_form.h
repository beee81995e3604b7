#pragma once

#include <string>

#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Engine {
class Button;
class InputField;
class RectTransform;
class Text;
class Toggle;
}  // namespace Engine

namespace Demo {

/// The UI demo's dialog: fills its list with cells cloned from an inactive template row, and says in its
/// status line what each tap reached (a cell, the dialog beside the cells, the check box, the button).
class DemoForm final : public Engine::Component {
 public:
  static void Describe(Engine::Fields<DemoForm>& fields);

  Engine::Ref<Engine::Text> status;
  Engine::Ref<Engine::RectTransform> list;
  Engine::Ref<Engine::Entity> cellTemplate;
  Engine::Ref<Engine::Button> dialog;
  Engine::Ref<Engine::Button> button;
  Engine::Ref<Engine::Toggle> toggle;
  Engine::Ref<Engine::InputField> field;
  int cellCount = 40;

  /// The cell tapped last (from 1), 0 before any.
  int ChosenCell() const { return _chosen; }
  int DialogTaps() const { return _dialogTaps; }

 protected:
  void OnWake() override;

 private:
  void Say(const std::string& line);
  void Choose(int cell);

  int _chosen = 0;
  int _dialogTaps = 0;
};

void RegisterFormTypes();

}  // namespace Demo
