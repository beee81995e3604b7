#pragma once

namespace Engine {

/// Registers the navigation's component types with the type catalogue.
void RegisterNavigationTypes();

}  // namespace Engine
