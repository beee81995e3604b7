#pragma once

namespace Zorvek::Runtime::Managers {

/// Enters the framework services' component types in the engine's type catalogue (after the core's);
/// safe to call more than once.
void RegisterTypes();

}  // namespace Zorvek::Runtime::Managers
