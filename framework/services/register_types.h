#pragma once

namespace Zorvek::Runtime::Managers {

/// Enters the framework's managers and form bases (and the framework core's types) in the engine's type
/// catalogue; safe to call more than once.
void RegisterTypes();

}  // namespace Zorvek::Runtime::Managers
