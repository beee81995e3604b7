/*
 * Hooks a skeleton into an element's life and painting: waking loads it, enabling and disabling
 * join and leave the animation system, and painting draws the pose the host already holds without
 * advancing time.
 */
#include "engine/animation/skeleton_graphic.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/entity.h"

namespace Engine {

void SkeletonGraphic::Describe(Fields<SkeletonGraphic>& fields) {
  fields.Add("skeleton", &SkeletonGraphic::skeleton)
      .Add("skins", &SkeletonGraphic::skins)
      .Add("animation", &SkeletonGraphic::animation)
      .Add("loop", &SkeletonGraphic::loop)
      .Add("timeScale", &SkeletonGraphic::timeScale)
      .Add("unscaledTime", &SkeletonGraphic::unscaledTime)
      .Add("unitSize", &SkeletonGraphic::unitSize);
}

void SkeletonGraphic::OnWake() { Load(GetWorld()); }
void SkeletonGraphic::OnEnable() { Join(GetWorld()); }
void SkeletonGraphic::OnDisable() { Leave(GetWorld()); }
void SkeletonGraphic::OnDestroy() { Kill(); }

glm::mat4 SkeletonGraphic::SkeletonToWorld() const {
  // Depth keeps a factor of 1, since a skeleton is flat.
  return glm::scale(GetEntity().LocalToWorld(), glm::vec3(unitSize, unitSize, 1.0f));
}

void SkeletonGraphic::Paint(UiPaint& paint) {
  if (!HasSkeleton()) return;
  // The same scale as in SkeletonToWorld: with unitSize 100, a point 2 skeleton units out lies 200
  // canvas units out.
  const Affine2D scale{unitSize, 0, 0, unitSize, 0, 0};
  Color tint = PaintColor();
  tint.a *= paint.alpha;
  if (tint.a <= 0) return;
  GetSkeleton().Draw(paint.list, Compose(paint.toPixels, scale), tint);
}

}  // namespace Engine
