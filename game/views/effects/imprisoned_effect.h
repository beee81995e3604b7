#pragma once

#include "engine/animation/skeleton_animation.h"
#include "engine/content/fields.h"
#include "engine/routines/routine.h"
#include "framework/core/zorvek_behaviour.h"

namespace Components {

/// The vine trap drawn over an imprisoned character: its vines close round the body and later let go, each
/// in a time the trap is asked for.
class ImprisonedEffect final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  static constexpr const char* AssetName = "Assets/Arts/Characters/Prefabs/Twine/Imprisoned.prefab";
  static constexpr const char* kCloseAnim = "attack01";
  static constexpr const char* kOpenAnim = "attack01_1";

  static void Describe(Engine::Fields<ImprisonedEffect>& fields) {
    fields.Add("skeletonAnim", &ImprisonedEffect::skeletonAnim, Engine::Required);
  }

  /// The vines close, taking `duration` seconds.
  Engine::Routine WaitValid(float duration);
  /// The vines let go, taking `duration` seconds.
  Engine::Routine WaitInvalid(float duration);

  Engine::Ref<Engine::SkeletonAnimation> skeletonAnim;
};

}  // namespace Components
