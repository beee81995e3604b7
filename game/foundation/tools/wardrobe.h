#pragma once

#include <optional>

#include "engine/animation/skeleton_animation.h"
#include "engine/content/fields.h"
#include "engine/core/ref.h"
#include "framework/core/zorvek_behaviour.h"
#include "game/views/skin_parts.h"

namespace Tools::Wardrobe {

/// Holds a composed-skin record beside a skeleton and makes sure both are there: a default record when
/// none is authored, the skeleton on its own entity when none is given.
class Wardrobe final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  static void Describe(Engine::Fields<Wardrobe>& fields) {
    fields.Add("skinParts", &Wardrobe::skinParts).Add("skeletonAnimation", &Wardrobe::_skeletonAnimation);
  }

  std::optional<Components::SkinParts> skinParts;

  Engine::SkeletonAnimation* SkeletonAnimation() const { return _skeletonAnimation.Raw(); }

 protected:
  void OnWake() override;

 private:
  Engine::Ref<Engine::SkeletonAnimation> _skeletonAnimation;
};

}  // namespace Tools::Wardrobe
