#pragma once

#include "framework/core/zorvek_behaviour.h"

namespace Characters {

/// The base of every attack of every character, placed on a child of the character, which lists the
/// active ones when it starts. The attacks themselves fill it in.
class AttackAction : public Zorvek::Runtime::Core::ZorvekBehaviour {};

}  // namespace Characters
