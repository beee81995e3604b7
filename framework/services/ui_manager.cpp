/*
 * Keeps the open forms as a stack in _forms, the last node being the top one. An opening takes an
 * id at once, instantiates the form under this manager's entity and reaches PushForm through
 * ProcessAfterOpen when the handle calls back. Opening, closing, reopening and forgetting a form
 * each update the list first, then run the OnRecover and OnCover hooks, and announce the change
 * last. Hooks may themselves open, close or destroy forms, so the code holds refs and checks them
 * again after each hook.
 */
#include "framework/services/ui_manager.h"

#include <exception>
#include <memory>
#include <stdexcept>

#include "engine/content/asset_ref.h"
#include "framework/core/z_log.h"
#include "framework/core/zorvek_manager_factory.h"
#include "framework/services/event_manager.h"
#include "framework/services/open_form_handle.h"
#include "framework/services/resource_manager.h"

namespace Zorvek::Runtime::Managers {
namespace {

constexpr Core::LogTag kUiManagerTag{"UIManager"};

}  // namespace

void UIManager::OnWake() {
  ZorvekManager::OnWake();
  _root = Engine::Ref<Engine::Entity>(&GetEntity());
}

// Looks both managers up at start; the accessors repeat the lookup whenever their ref is empty.
void UIManager::OnStart() {
  Resources();
  Bus();
}

ResourceManager& UIManager::Resources() {
  if (!_rm) _rm = Core::ZorvekManagerFactory::Require<ResourceManager>("UIManager");
  return *_rm;
}

EventManager& UIManager::Bus() {
  if (!_em) _em = Core::ZorvekManagerFactory::Require<EventManager>("UIManager");
  return *_em;
}

// An exception from a hook is logged and goes no further, so a faulty form cannot stop a stack
// change halfway.
void UIManager::Call(Form& form, void (Form::*hook)(), const char* name) {
  try {
    (form.*hook)();
  } catch (const std::exception& error) {
    Core::ZLog::ExceptionFormat(kUiManagerTag, "{0} of {1}: {2}", name, form.LogName(), error.what());
  } catch (...) {
    Core::ZLog::ExceptionFormat(kUiManagerTag, "{0} of {1}: unknown exception", name, form.LogName());
  }
}

// Returns a copy, lowest form first, which stays valid to walk while closes alter _forms.
std::vector<Engine::Ref<Form>> UIManager::Forms() const {
  std::vector<Engine::Ref<Form>> forms;
  for (const Engine::Ref<Form>& form : _forms) forms.push_back(form);
  return forms;
}

// Null when the stack is empty or the top ref no longer has a live form.
Form* UIManager::Top() const { return _forms.Last() ? _forms.Last()->Value.TryGet() : nullptr; }

Core::ZLinkedListNode<Engine::Ref<Form>>* UIManager::FindNode(int formId) const {
  for (auto* node = _forms.Last(); node; node = node->Previous()) {
    if (node->Value && node->Value->FormId() == formId) return node;
  }
  return nullptr;
}

Core::AsyncOpHandle<Engine::Ref<Form>> UIManager::OpenFormAsync(std::string_view assetName, std::any data) {
  // Ids follow the order of the calls, while places in the stack follow the order in which the
  // openings finish. A failed opening still uses up its id.
  const int id = _formId++;
  std::string address = Engine::TemplateAddress(assetName);
  auto instantiation = Resources().Instantiate(address, _root.TryGet(), false);
  Engine::Ref<UIManager> self(this);
  auto handle = std::make_shared<OpenFormHandle>(
      std::move(instantiation),
      [self, id, address, data = std::move(data)](Form& form) { self->ProcessAfterOpen(form, id, address, data); });
  return Core::AsyncOpHandle<Engine::Ref<Form>>(std::make_shared<OpenFormHandle::Wrapper>(std::move(handle)));
}

int UIManager::OpenForm(std::string_view assetName, std::any data) {
  // Reads the id that OpenFormAsync is about to take: with _formId at 7, both use 7 and the
  // counter moves to 8. This holds because taking the id is the first thing OpenFormAsync does.
  const int id = _formId;
  auto handle = OpenFormAsync(assetName, std::move(data));
  StartRoutine(RunOpening(std::move(handle), Engine::TemplateAddress(assetName)));
  return id;
}

// Nobody holds the handle of a plain opening, so its failure is logged here.
Engine::Routine UIManager::RunOpening(Core::AsyncOpHandle<Engine::Ref<Form>> handle, std::string assetName) {
  co_await handle;
  if (handle.Status() == Core::AsyncOpStatus::Failed) {
    Core::ZLog::ErrorFormat(kUiManagerTag, "Form {0} did not open: {1}", assetName,
                            Engine::ExceptionText(handle.Exception()));
  }
}

// Wait forms share the id counter and the stack with plain forms, but the caller gets a handle to
// a std::any instead of the form.
Core::AsyncOpHandle<std::any> UIManager::OpenWaitForm(std::string_view assetName, std::any data) {
  const int id = _formId++;
  std::string address = Engine::TemplateAddress(assetName);
  auto instantiation = Resources().Instantiate(address, _root.TryGet(), false);
  Engine::Ref<UIManager> self(this);
  auto handle = std::make_shared<OpenWaitFormHandle>(
      std::move(instantiation),
      [self, id, address, data = std::move(data)](Form& form) { self->ProcessAfterOpen(form, id, address, data); });
  return Core::AsyncOpHandle<std::any>(std::make_shared<OpenWaitFormHandle::Wrapper>(std::move(handle)));
}

void UIManager::ProcessAfterOpen(Form& form, int id, const std::string& assetName, const std::any& data) {
  // All four values must be set before PushForm, since OnInit runs inside it and may read the data
  // or close the form by its id.
  form.SetUIManager(Engine::Ref<UIManager>(this));
  form.SetAssetName(assetName);
  form.SetFormId(id);
  form.SetData(data);
  PushForm(form);
}

void UIManager::PushForm(Form& form) {
  // Taken before the new form is added, or Top would return the new form itself.
  Engine::Ref<Form> previous(Top());
  _forms.AddLast(Engine::Ref<Form>(&form));
  form._open = true;
  Call(form, &Form::OnInit, "OnInit");
  // A form that closed itself inside OnInit (a wait form with its answer ready) has been taken off again,
  // and that close announced the change.
  if (!form._open) return;
  Call(form, &Form::OnRecover, "OnRecover");
  // A form that closed itself in OnRecover must not cover the previous one, which would be left
  // covered with nothing above it.
  if (!form._open) return;
  if (previous) Call(*previous, &Form::OnCover, "OnCover");
  RaiseFormsChanged();
}

void UIManager::CloseForm(int formId) {
  auto* node = FindNode(formId);
  if (!node) {
    Core::ZLog::WarningFormat(kUiManagerTag, "Form {0} not found.", formId);
    return;
  }
  // The ref is copied out because the node is gone after Remove.
  Engine::Ref<Form> form = node->Value;
  Form* top = Top();
  // Off the list and marked closed before OnCover runs, so a nested close of the same id finds no
  // node and only logs a warning.
  _forms.Remove(node);
  form->_open = false;
  Call(*form, &Form::OnCover, "OnCover");
  // The hook may already have destroyed the form.
  if (form) form->GetEntity().Destroy();
  // Only a changed top is recovered: with forms 1, 2, 3 open, closing 3 recovers 2, while closing
  // 2 leaves 3 on top and calls nothing on it.
  if (Form* now = Top(); now && now != top) Call(*now, &Form::OnRecover, "OnRecover");
  RaiseFormsChanged();
}

void UIManager::ReopenForm(int formId) {
  auto* node = FindNode(formId);
  if (!node) {
    Core::ZLog::WarningFormat(kUiManagerTag, "Form {0} not found.", formId);
    return;
  }
  if (node == _forms.Last()) {
    Core::ZLog::WarningFormat(kUiManagerTag, "Form {0} is already on top.", formId);
    return;
  }
  Engine::Ref<Form> form = node->Value;
  Engine::Ref<Form> previous(Top());
  // Moves the form to the end: 1, 2, 3 with 1 reopened becomes 2, 3, 1, then 1 gets OnRecover and
  // 3 gets OnCover.
  _forms.Remove(node);
  _forms.AddLast(form);
  // Canvases of one sorting order draw in tree order: the new top comes in front of its equals too.
  form->GetEntity().SetAsLastSibling();
  Call(*form, &Form::OnRecover, "OnRecover");
  if (previous) Call(*previous, &Form::OnCover, "OnCover");
  RaiseFormsChanged();
}

void UIManager::PopToForm(int destFormId) {
  // Gathered top down before anything is closed, so an unknown id leaves the stack untouched.
  std::vector<Engine::Ref<Form>> above;
  auto* node = _forms.Last();
  for (; node; node = node->Previous()) {
    if (node->Value && node->Value->FormId() == destFormId) break;
    above.push_back(node->Value);
  }
  if (!node) {
    Core::ZLog::WarningFormat(kUiManagerTag, "Form {0} not found.", destFormId);
    return;
  }
  if (above.empty()) {
    Core::ZLog::WarningFormat(kUiManagerTag, "Form {0} is already on top.", destFormId);
    return;
  }
  // Lowest first: only the last close changes the top, so the destination hears one OnRecover.
  for (auto it = above.rbegin(); it != above.rend(); ++it) {
    // Closing one form may close or destroy another in the list, so each is checked just before
    // its turn.
    if (*it && (*it)->IsOpen()) (*it)->Close();
  }
}

void UIManager::ClearForms() {
  // Works on a snapshot, top down; a form opened by a hook during the loop is not in it and stays
  // open.
  std::vector<Engine::Ref<Form>> forms = Forms();
  for (auto it = forms.rbegin(); it != forms.rend(); ++it) {
    if (*it && (*it)->IsOpen()) (*it)->Close();
  }
}

void UIManager::ForgetForm(Form& form) {
  auto* node = _forms.Find(Engine::Ref<Form>(&form));
  // A form that CloseForm has already taken off is not found here, so its removal is not announced
  // twice.
  if (!node) return;
  Form* top = Top();
  _forms.Remove(node);
  form._open = false;
  // The world's teardown, or that of this manager's scene, announces nothing.
  if (GetWorld().IsTearingDown() || IsDestroyed()) return;
  if (Form* now = Top(); now && now != top) Call(*now, &Form::OnRecover, "OnRecover");
  RaiseFormsChanged();
}

// Called after the list and the hooks are done, with this manager as the sender.
void UIManager::RaiseFormsChanged() {
  Bus().Trigger(Engine::Ref<Engine::Object>(this), Events::FormsChangedEventArgs{}, TriggerMode::RightNow);
}

}  // namespace Zorvek::Runtime::Managers
