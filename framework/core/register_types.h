#pragma once

namespace Zorvek::Runtime::Core {

/// Enters the framework's component types in the engine's type catalogue; safe to call more than once.
void RegisterTypes();

}  // namespace Zorvek::Runtime::Core
