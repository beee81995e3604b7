#pragma once

#include <string>
#include <typeinfo>

namespace Zorvek::Runtime::Core {
template <typename T>
class TypeNameRegistry;
}  // namespace Zorvek::Runtime::Core

namespace Zorvek::Runtime::Managers {

class FsmManager;

/// What every state machine tells about itself, whatever its owner's type.
class FsmBase {
 public:
  virtual ~FsmBase() = default;

  const std::string& Name() const { return _name; }
  /// The owner type's full name, and "." and the name when there is one.
  std::string FullName() const;

  virtual const std::type_info& OwnerType() const = 0;
  virtual int FsmStateCount() const = 0;
  virtual bool IsRunning() const = 0;
  virtual bool IsDestroyed() const = 0;
  /// The current state's full type name; empty while the machine is not running.
  virtual std::string CurrentStateName() const = 0;
  virtual float CurrentStateTime() const = 0;

 protected:
  void SetName(std::string name) { _name = std::move(name); }
  /// A pooled machine is a new machine each time it is created.
  void NewLife() { ++_life; }

 private:
  friend class FsmManager;
  template <typename>
  friend class Core::TypeNameRegistry;
  /// Called by the manager once a frame with the frame's scaled seconds.
  virtual void Update(float elapseSeconds) = 0;
  /// Called by the manager: leaves the current state, destroys every state and goes back to the pool.
  virtual void Shutdown() = 0;

  std::string _name;
  unsigned _life = 0;
};

}  // namespace Zorvek::Runtime::Managers
