#pragma once

#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/entity.h"
#include "framework/core/async_op_handle.h"
#include "framework/services/form.h"

namespace Zorvek::Runtime::Managers {

/// The steps of opening a plain form: the instantiation, then one more frame until the form has started,
/// then the push (the process action). Ends with the pushed form as its Result and its Status still None,
/// or with Status Failed (or the instantiation's) and the reason.
class OpenFormHandle final {
 public:
  using ProcessAction = std::function<void(Form&)>;

  OpenFormHandle(Core::AsyncOpHandle<Engine::Ref<Engine::Entity>> handle, ProcessAction processAction)
      : _handle(std::move(handle)), _processAction(std::move(processAction)) {}

  /// One step; false once the opening has ended.
  bool MoveNext();

  bool Loaded() const { return _loaded; }
  Engine::Ref<Form> Result() const { return _result; }
  Core::AsyncOpStatus Status() const { return _status; }
  std::exception_ptr Exception() const { return _exception; }

  /// The handle's face towards AsyncOpHandle.
  class Wrapper final : public Core::AsyncOpWrapper<Engine::Ref<Form>> {
   public:
    explicit Wrapper(std::shared_ptr<OpenFormHandle> handle)
        : AsyncOpWrapper([handle] { return handle->MoveNext(); }), _handle(std::move(handle)) {}
    Core::AsyncOpStatus Status() const override { return _handle->Status(); }
    std::exception_ptr Exception() const override { return _handle->Exception(); }
    Engine::Ref<Form> Result() const override { return _handle->Result(); }

   private:
    std::shared_ptr<OpenFormHandle> _handle;
  };

 private:
  bool Fail(Core::AsyncOpStatus status, std::exception_ptr exception);

  Core::AsyncOpHandle<Engine::Ref<Engine::Entity>> _handle;
  ProcessAction _processAction;
  bool _loaded = false;
  Engine::Ref<Form> _result;
  Core::AsyncOpStatus _status = Core::AsyncOpStatus::None;
  std::exception_ptr _exception;
};

/// The steps of opening a wait form and waiting for its result: Load (the instantiation), Process (the
/// push once the form has started), Wait (until the form has a result, or has gone without one).
class OpenWaitFormHandle final {
 public:
  using ProcessAction = std::function<void(Form&)>;
  enum class Flow : std::int32_t { Load = 0, Process = 1, Wait = 2 };

  OpenWaitFormHandle(Core::AsyncOpHandle<Engine::Ref<Engine::Entity>> handle, ProcessAction processAction)
      : _handle(std::move(handle)), _processAction(std::move(processAction)) {}

  bool MoveNext();

  Flow HandleFlow() const { return _handleFlow; }
  const std::any& Result() const { return _result; }
  Core::AsyncOpStatus Status() const { return _status; }
  std::exception_ptr Exception() const { return _exception; }

  class Wrapper final : public Core::AsyncOpWrapper<std::any> {
   public:
    explicit Wrapper(std::shared_ptr<OpenWaitFormHandle> handle)
        : AsyncOpWrapper([handle] { return handle->MoveNext(); }), _handle(std::move(handle)) {}
    Core::AsyncOpStatus Status() const override { return _handle->Status(); }
    std::exception_ptr Exception() const override { return _handle->Exception(); }
    std::any Result() const override { return _handle->Result(); }

   private:
    std::shared_ptr<OpenWaitFormHandle> _handle;
  };

 private:
  bool Fail(Core::AsyncOpStatus status, std::exception_ptr exception);

  Core::AsyncOpHandle<Engine::Ref<Engine::Entity>> _handle;
  ProcessAction _processAction;
  Flow _handleFlow = Flow::Load;
  Engine::Ref<WaitForm> _form;
  std::shared_ptr<const WaitForm::Outcome> _outcome;
  std::any _result;
  Core::AsyncOpStatus _status = Core::AsyncOpStatus::None;
  std::exception_ptr _exception;
};

}  // namespace Zorvek::Runtime::Managers
