/*
 * Ties a skeleton to its entity's life: it loads on wake, joins the world while enabled, and draws
 * its current pose when asked.
 */
#include "engine/animation/skeleton_animation.h"

#include "engine/content/fields.h"
#include "engine/scene/entity.h"

namespace Engine {

void SkeletonAnimation::Describe(Fields<SkeletonAnimation>& fields) {
  fields.Add("skeleton", &SkeletonAnimation::skeleton)
      .Add("skins", &SkeletonAnimation::skins)
      .Add("animation", &SkeletonAnimation::animation)
      .Add("loop", &SkeletonAnimation::loop)
      .Add("timeScale", &SkeletonAnimation::timeScale)
      .Add("unscaledTime", &SkeletonAnimation::unscaledTime)
      .Add("color", &SkeletonAnimation::color);
}

void SkeletonAnimation::OnWake() { Load(GetWorld()); }

void SkeletonAnimation::OnEnable() {
  Drawable::OnEnable();
  Join(GetWorld());
}

// Undoes OnEnable in reverse, leaving before the drawable itself is disabled.
void SkeletonAnimation::OnDisable() {
  Leave(GetWorld());
  Drawable::OnDisable();
}

void SkeletonAnimation::OnDestroy() { Kill(); }

glm::mat4 SkeletonAnimation::SkeletonToWorld() const { return GetEntity().LocalToWorld(); }

void SkeletonAnimation::Draw(DrawContext& context) {
  if (!HasSkeleton() || color.a <= 0) return;
  // The colour goes in as a tint at draw time, so changing it needs no new pose.
  GetSkeleton().Draw(context.list, context.toPixels, color);
}

}  // namespace Engine
