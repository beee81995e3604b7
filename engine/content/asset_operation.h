#pragma once

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/routines/routine.h"

namespace Engine {

/// A load of the asset catalogue that completes on a later frame: a handle to inspect (done, succeeded,
/// result, error) and an awaitable (co_await gives the result or rethrows the error).
template <typename T>
class AssetOperation {
 public:
  AssetOperation() = default;
  explicit AssetOperation(Promise<T> promise) : _promise(std::move(promise)) {}

  bool IsDone() const { return _promise.State()->done; }
  bool Succeeded() const { return IsDone() && !_promise.State()->exception; }
  bool Failed() const { return IsDone() && _promise.State()->exception; }
  /// The result; throws the error of a failed load, or when it is not done yet.
  const T& Result() const {
    if (!IsDone()) throw std::logic_error("the load has not completed yet");
    if (_promise.State()->exception) std::rethrow_exception(_promise.State()->exception);
    return *_promise.State()->value;
  }
  std::exception_ptr Error() const { return _promise.State()->exception; }
  /// The error's text (it names the address), or empty.
  std::string ErrorMessage() const { return Error() ? ExceptionText(Error()) : std::string(); }
  Future<T> AsFuture() const { return Future<T>(_promise); }

  bool await_ready() const { return IsDone(); }
  void await_suspend(Routine::Handle handle) { AsFuture().await_suspend(handle); }
  T await_resume() const { return AsFuture().await_resume(); }

 private:
  Promise<T> _promise;
};

}  // namespace Engine
