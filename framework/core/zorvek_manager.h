#pragma once

#include "framework/core/zorvek_behaviour.h"

namespace Zorvek::Runtime::Core {

/// The base of every long-lived service component. A manager enters the ZorvekManagerFactory when it
/// wakes; subclasses that override OnWake call this one first.
class ZorvekManager : public ZorvekBehaviour {
 protected:
  void OnWake() override;
};

}  // namespace Zorvek::Runtime::Core
