#include "framework/services/open_form_handle.h"

#include <stdexcept>

namespace Zorvek::Runtime::Managers {
namespace {

std::exception_ptr Error(const std::string& text) { return std::make_exception_ptr(std::runtime_error(text)); }

/// Steps the instantiation. Running: true. Ended: false, with `instance` set on success.
bool StepInstantiation(Core::AsyncOpHandle<Engine::Ref<Engine::Entity>>& handle,
                       Engine::Ref<Engine::Entity>& instance) {
  if (handle.MoveNext()) return true;
  if (handle.Status() == Core::AsyncOpStatus::Succeeded) instance = handle.Result();
  return false;
}

/// The form component of a new instance; an instance without one is destroyed, so that no stray screen
/// stays under the stack's root where it would draw and take taps.
template <typename F>
Engine::Ref<F> TakeForm(Engine::Entity& instance, const char* lacking, std::exception_ptr& failure) {
  if (F* form = instance.GetComponent<F>()) return Engine::Ref<F>(form);
  failure = Error(instance.Name() + lacking);
  instance.Destroy();
  return {};
}

}  // namespace

bool OpenFormHandle::Fail(Core::AsyncOpStatus status, std::exception_ptr exception) {
  _status = status;
  _exception = std::move(exception);
  _result.Reset();
  return false;
}

bool OpenFormHandle::MoveNext() {
  if (_loaded) {
    if (!_result) return Fail(Core::AsyncOpStatus::Failed, Error("the form was destroyed before it opened"));
    if (!_result->IsStarted()) return true;
    _processAction(*_result);
    // A successful opening leaves the status at None: callers read the Result.
    return false;
  }
  Engine::Ref<Engine::Entity> instance;
  if (StepInstantiation(_handle, instance)) return true;
  if (_handle.Status() != Core::AsyncOpStatus::Succeeded) return Fail(_handle.Status(), _handle.Exception());
  if (!instance) return Fail(Core::AsyncOpStatus::Failed, Error("the form was destroyed before it opened"));
  std::exception_ptr failure;
  _result = TakeForm<Form>(*instance, " not implement Form", failure);
  if (!_result) return Fail(Core::AsyncOpStatus::Failed, failure);
  _loaded = true;
  return true;
}

bool OpenWaitFormHandle::Fail(Core::AsyncOpStatus status, std::exception_ptr exception) {
  _status = status;
  _exception = std::move(exception);
  _result.reset();
  return false;
}

bool OpenWaitFormHandle::MoveNext() {
  switch (_handleFlow) {
    case Flow::Load: {
      Engine::Ref<Engine::Entity> instance;
      if (StepInstantiation(_handle, instance)) return true;
      if (_handle.Status() != Core::AsyncOpStatus::Succeeded) return Fail(_handle.Status(), _handle.Exception());
      if (!instance) return Fail(Core::AsyncOpStatus::Failed, Error("the form was destroyed before it opened"));
      std::exception_ptr failure;
      _form = TakeForm<WaitForm>(*instance, " not implement WaitForm", failure);
      if (!_form) return Fail(Core::AsyncOpStatus::Failed, failure);
      _outcome = _form->SharedOutcome();
      _handleFlow = Flow::Process;
      return true;
    }
    case Flow::Process:
      if (!_form) return Fail(Core::AsyncOpStatus::Failed, Error("the form was destroyed before it opened"));
      if (_form->IsStarted()) {
        _processAction(*_form);
        _handleFlow = Flow::Wait;
      }
      return true;
    case Flow::Wait:
      // The result outlives the form, which its close destroys at the end of that frame.
      if (_outcome->isCompleted) {
        _result = _outcome->result;
      } else if (_form && _form->IsOpen()) {
        return true;
      }
      // Otherwise it went without a result (closed, cleared, destroyed with its scene): an empty one. Either
      // way the status stays None, as after a plain opening.
      return false;
  }
  return Fail(Core::AsyncOpStatus::Failed, Error("invalid flow state"));
}

}  // namespace Zorvek::Runtime::Managers
