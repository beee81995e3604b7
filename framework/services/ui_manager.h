#pragma once

#include <any>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "framework/core/async_op_handle.h"
#include "framework/core/z_linked_list.h"
#include "framework/core/zorvek_manager.h"
#include "framework/services/form.h"

namespace Zorvek::Runtime::Managers {

class EventManager;
class ResourceManager;

namespace Events {

/// Raised on the event bus, at once, after every push, close or reopen of a form.
struct FormsChangedEventArgs {};

}  // namespace Events

/// The stack of open forms, the top one in front. Forms open by the address of their template, live under
/// this manager's entity (so a single scene load leaves them open), hear OnInit, OnRecover and OnCover as
/// the stack changes, and every change is announced as a FormsChangedEventArgs.
class UIManager final : public Core::ZorvekManager {
 public:
  /// Forms on the stack; forms still being opened do not count.
  int FormCount() const { return _forms.Count(); }
  /// The forms on the stack, bottom first.
  std::vector<Engine::Ref<Form>> Forms() const;

  /// Opens a form without waiting: the id is handed out now, the form is pushed on a later frame.
  int OpenForm(std::string_view assetName, std::any data = {});
  /// Opens a form through a handle that the caller steps or awaits; its Result is the pushed form.
  Core::AsyncOpHandle<Engine::Ref<Form>> OpenFormAsync(std::string_view assetName, std::any data = {});
  /// Opens a wait form through a handle that ends with the form's result (empty when it went without one).
  Core::AsyncOpHandle<std::any> OpenWaitForm(std::string_view assetName, std::any data = {});

  void CloseForm(int formId);
  /// Brings a covered form to the top, and its object last among its siblings, in front of its equals.
  void ReopenForm(int formId);
  /// Closes every form above the one with this id.
  void PopToForm(int destFormId);
  /// Closes every form, the top first.
  void ClearForms();

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  friend class Form;

  ResourceManager& Resources();
  EventManager& Bus();
  /// Calls one of a form's hooks; what it throws is logged with the form's name, and the stack goes on.
  static void Call(Form& form, void (Form::*hook)(), const char* name);
  /// The node of the form with this id, searching from the top; nullptr when it is not on the stack.
  Core::ZLinkedListNode<Engine::Ref<Form>>* FindNode(int formId) const;
  Form* Top() const;
  void ProcessAfterOpen(Form& form, int id, const std::string& assetName, const std::any& data);
  void PushForm(Form& form);
  /// Takes a form destroyed without a close off the stack.
  void ForgetForm(Form& form);
  void RaiseFormsChanged();
  Engine::Routine RunOpening(Core::AsyncOpHandle<Engine::Ref<Form>> handle, std::string assetName);

  Core::ZLinkedList<Engine::Ref<Form>> _forms;
  Engine::Ref<ResourceManager> _rm;
  Engine::Ref<EventManager> _em;
  int _formId = 0;
  Engine::Ref<Engine::Entity> _root;
};

}  // namespace Zorvek::Runtime::Managers
