#pragma once

#include "engine/animation/skeleton_host.h"
#include "engine/ui/graphic.h"

namespace Engine {

/// A skeleton painted on a screen canvas (a character on a result screen, a forge's hammer): its skeleton
/// space is placed at the element's pivot, `unitSize` canvas units to a skeleton unit. Often plays on
/// unscaled time, so that it moves while the game is paused.
class SkeletonGraphic final : public Graphic, public SkeletonHost {
 public:
  static void Describe(Fields<SkeletonGraphic>& fields);

  /// Canvas units (reference pixels on an overlay) per skeleton unit.
  float unitSize = 100;

  void Paint(UiPaint& paint) override;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  glm::mat4 SkeletonToWorld() const override;

 public:
  const Component& HostComponent() const override { return *this; }
};

}  // namespace Engine
