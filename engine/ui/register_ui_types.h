#pragma once

namespace Engine {

class World;

/// Registers the engine's UI components in the type catalogue, so that content files can name them. The
/// program, the content checker and the tests call it once before loading content.
void RegisterUiTypes();

/// Adds the UI and tween systems to a world, after its Renderer (when there is one).
void UseUi(World& world);

}  // namespace Engine
