#pragma once

namespace Engine {

/// Registers the rigid body and the colliders in the type catalogue; safe to call more than once.
void RegisterPhysicsTypes();

}  // namespace Engine
