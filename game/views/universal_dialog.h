#pragma once

#include <optional>
#include <string>

#include "framework/services/form.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Components {

/// What the universal dialog asks: a title ("提示" when empty) and the question.
struct UniversalDialogData {
  UniversalDialogData() = default;
  explicit UniversalDialogData(std::string content) : content(std::move(content)) {}
  std::optional<std::string> title;
  std::optional<std::string> content;
};

/// The yes/no question box: opened as a wait form, it answers true for confirm and false for cancel or a
/// tap on the shade around it.
class UniversalDialog final : public Zorvek::Runtime::Managers::WaitForm {
 public:
  static constexpr const char* PrefabPath = "Assets/Arts/Components/Dialog/UniversalDialog.prefab";

 protected:
  void OnWake() override;
  void OnInit() override;

 private:
  Engine::Button* _mask = nullptr;
  Engine::Button* _confirmBtn = nullptr;
  Engine::Button* _cancelBtn = nullptr;
  Engine::Text* _title = nullptr;
  Engine::Text* _content = nullptr;
  std::optional<UniversalDialogData> _data;
};

}  // namespace Components
