#include "framework/services/form.h"

#include <stdexcept>

#include "engine/ui/canvas.h"
#include "framework/services/ui_manager.h"

namespace Zorvek::Runtime::Managers {

void Form::SetDepth(int value) {
  depth = value;
  ApplyDepth();
}

void Form::ApplyDepth() {
  if (auto* canvas = GetComponent<Engine::Canvas>()) canvas->sortingOrder = depth;
}

void Form::Close() {
  if (!_uiManager) throw std::logic_error("UIManager is invalid.");
  _uiManager->CloseForm(_formId);
}

// A form destroyed without closing (its entity destroyed, its manager's scene unloaded) leaves the stack.
void Form::OnDestroy() {
  if (_open && _uiManager) _uiManager->ForgetForm(*this);
}

void WaitForm::SetResult(std::any result) {
  _outcome->result = std::move(result);
  _outcome->isCompleted = true;
  Close();
}

}  // namespace Zorvek::Runtime::Managers
