#pragma once

#include "framework/core/zorvek_behaviour.h"

namespace Components {

// The heads-up display's widgets that the GUI manager hands out to the code that drives them. Their
// behaviour comes with the HUD; here they are the places that code reaches.

/// The player header: avatar, nickname, level and the experience bars.
class TopUI final : public Zorvek::Runtime::Core::ZorvekBehaviour {};

/// The quest tracker.
class TaskTop final : public Zorvek::Runtime::Core::ZorvekBehaviour {};

}  // namespace Components
