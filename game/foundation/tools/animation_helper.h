#pragma once

#include <string_view>

#include "engine/animation/skeleton_host.h"
#include "engine/core/color.h"
#include "engine/routines/routine.h"

namespace Tools {

/// Small operations over a skeleton that the characters, the bosses, the smithy and the traps share: an
/// animation's length, a tint of the whole model, playing a one-shot and waiting for it (stretched to a
/// wanted length when asked), and a bone's rotation summed up to the root. A missing or destroyed skeleton
/// gives 0 or does nothing.
class AnimationHelper final {
 public:
  /// The length of the named animation in seconds; 0 for a name the skeleton lacks.
  static float GetDuration(Engine::SkeletonHost* skeleton, std::string_view name);
  /// Every slot of the skeleton takes the colour, all four channels.
  static void UpdateAnimColor(Engine::SkeletonHost* skeleton, Engine::Color color);
  /// Plays the animation once on track 0 (replacing what plays there) and ends when that entry is
  /// interrupted, ends or completes.
  static Engine::Routine WaitAnimEnd(Engine::SkeletonHost* skeleton, std::string_view name);
  /// The same, with the skeleton's time scale set so that the animation lasts `duration` seconds (the scale
  /// is not restored). Ends at once, playing nothing, when the animation has no length; a duration of 0
  /// or less leaves the time scale as it is.
  static Engine::Routine WaitAnimEnd(Engine::SkeletonHost* skeleton, std::string_view name, float duration);
  /// The bone's local rotation plus its ancestors', in degrees (no scale taken into account).
  static float GetWorldRotation(Engine::SkeletonHost* skeleton, std::string_view bone);
};

}  // namespace Tools
