#pragma once

#include "framework/core/zorvek_behaviour.h"

namespace Components {

/// Marks the stars that circle over a stunned character's head; the stun shows and hides their object.
class StunStarEfx final : public Zorvek::Runtime::Core::ZorvekBehaviour {};

}  // namespace Components
