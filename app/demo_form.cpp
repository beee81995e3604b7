/*
 * Builds a list of numbered cells when the form wakes and connects every control to a listener
 * that reports in one status line. A tap on a cell goes through Choose, which moves the mark from
 * the old cell to the new one and then reports through Say, as the other listeners do directly.
 * Cells are found again by name, so the names given in OnWake and looked up in Choose must stay
 * the same.
 */
#include "demo_form.h"

#include <fmt/format.h>

#include "engine/content/field_kinds.h"
#include "engine/content/type_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Demo {

void DemoForm::Describe(Engine::Fields<DemoForm>& fields) {
  fields.Add("status", &DemoForm::status)
      .Add("list", &DemoForm::list)
      .Add("cellTemplate", &DemoForm::cellTemplate)
      .Add("dialog", &DemoForm::dialog)
      .Add("button", &DemoForm::button)
      .Add("toggle", &DemoForm::toggle)
      .Add("field", &DemoForm::field)
      .Add("cellCount", &DemoForm::cellCount);
}

void DemoForm::OnWake() {
  Engine::Entity& content = list->GetEntity();
  // Numbers start at 1 because 0 in _chosen means that no cell is marked; a cellCount of 0 makes
  // an empty list.
  for (int i = 1; i <= cellCount; ++i) {
    Engine::Entity& cell = cellTemplate->Clone(&content);
    cell.SetName(fmt::format("Cell{}", i));
    cell.SetActive(true);
    if (auto* label = cell.GetComponentInChildren<Engine::Text>()) label->text = fmt::format("第 {} 格", i);
    // The number is captured by value, so each cell keeps its own after the loop moves on.
    cell.GetComponent<Engine::Button>()->onClick.AddListener(*this, [this, i] { Choose(i); });
  }
  dialog->onClick.AddListener(*this, [this] {
    ++_dialogTaps;
    Say("点在格子旁：对话框收到");
  });
  // The field is read at the click, so the line shows what is typed by then.
  button->onClick.AddListener(*this, [this] { Say(fmt::format("按了确定：{}", field->GetText())); });
  toggle->onValueChanged.AddListener(*this, [this](bool on) { Say(on ? "静音：开" : "静音：关"); });
}

void DemoForm::Say(const std::string& line) {
  // The typed name may hold anything: it is shown as written.
  status->SetPlainText(line);
}

void DemoForm::Choose(int cell) {
  Engine::Entity& content = list->GetEntity();
  // The old mark goes first: tapping cell 3 twice writes its plain label and then marks it again,
  // so it ends marked.
  if (_chosen > 0) {
    if (auto* old = content.Find(fmt::format("Cell{}", _chosen))) {
      old->GetComponentInChildren<Engine::Text>()->text = fmt::format("第 {} 格", _chosen);
    }
  }
  _chosen = cell;
  if (auto* chosen = content.Find(fmt::format("Cell{}", cell))) {
    chosen->GetComponentInChildren<Engine::Text>()->text = fmt::format("<color=#c8372d>第 {} 格 · 选中</color>", cell);
  }
  Say(fmt::format("点了第 {} 格", cell));
}

void RegisterFormTypes() { Engine::TypeCatalogue::Get().Register<DemoForm>("Demo::DemoForm"); }

}  // namespace Demo
