#pragma once

namespace Engine {

/// Registers the engine's UI components in the type catalogue, so that content files can name them. The
/// program, the content checker and the tests call it once before loading content.
void RegisterUiTypes();

}  // namespace Engine
