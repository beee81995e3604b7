#pragma once

#include "engine/animation/skeleton_host.h"
#include "engine/graphics/drawable.h"

namespace Engine {

/// A skeleton drawn in the world at its entity: a character's body, a trap, a banner. Facing is the
/// entity's transform (a negative x scale mirrors it, bones and all).
class SkeletonAnimation final : public Drawable, public SkeletonHost {
 public:
  static void Describe(Fields<SkeletonAnimation>& fields);

  /// Tints every slot when drawn.
  Color color = Color::White();

  void Draw(DrawContext& context) override;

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
