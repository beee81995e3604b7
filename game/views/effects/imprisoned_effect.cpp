/*
 * Both routines hand the skeleton, a clip name and the requested duration to the same helper and
 * finish when its wait does, so a caller can await either phase.
 */
#include "game/views/effects/imprisoned_effect.h"

#include "engine/animation/skeleton_animation.h"
#include "game/foundation/tools/animation_helper.h"

namespace Components {

Engine::Routine ImprisonedEffect::WaitValid(float duration) {
  co_await Tools::AnimationHelper::WaitAnimEnd(skeletonAnim.TryGet(), kCloseAnim, duration);
}

Engine::Routine ImprisonedEffect::WaitInvalid(float duration) {
  co_await Tools::AnimationHelper::WaitAnimEnd(skeletonAnim.TryGet(), kOpenAnim, duration);
}

}  // namespace Components
