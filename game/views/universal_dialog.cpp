/*
 * Wires the question box: OnWake finds the widgets and ties each button to an answer, and OnInit
 * fills in the texts from the data the form was opened with.
 */
#include "game/views/universal_dialog.h"

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/core/reference_collector.h"

namespace Components {

void UniversalDialog::OnWake() {
  WaitForm::OnWake();
  auto* rc = GetComponent<Zorvek::Runtime::Core::ReferenceCollector>();
  if (!rc) return;
  _mask = rc->GetComponent<Engine::Button>("Mask");
  _confirmBtn = rc->GetComponent<Engine::Button>("ConfirmBtn");
  _cancelBtn = rc->GetComponent<Engine::Button>("CancelBtn");
  _title = rc->GetComponent<Engine::Text>("Title");
  _content = rc->GetComponent<Engine::Text>("Content");
  if (_mask) _mask->onClick.AddListener(*this, [this] { SetResult(false); });
  if (_confirmBtn) _confirmBtn->onClick.AddListener(*this, [this] { SetResult(true); });
  if (_cancelBtn) _cancelBtn->onClick.AddListener(*this, [this] { SetResult(false); });
}

void UniversalDialog::OnInit() {
  WaitForm::OnInit();
  // The pointer form of any_cast gives null for data of another type, and the authored texts then
  // stay.
  const auto* data = std::any_cast<UniversalDialogData>(&Data());
  if (!data) return;
  _data = *data;
  const std::string title = data->title.value_or("");
  // A missing title and an empty one both end in the default heading.
  if (_title) _title->SetPlainText(title.empty() ? "提示" : title);
  if (_content) _content->SetPlainText(data->content.value_or(""));
}

}  // namespace Components
