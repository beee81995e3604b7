#pragma once

namespace Game {

/// Registers the foundation's scene components: cameras, the GUI manager, pooled spawning and the tools.
void RegisterFoundationTypes();

}  // namespace Game
