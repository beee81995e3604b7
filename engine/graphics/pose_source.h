#pragma once

#include <glm/mat4x4.hpp>

namespace Engine {

class Entity;

/// Where drawing finds an entity's pose between physics steps: the physics system implements it so that
/// bodies are drawn interpolated (50 steps on 60 frames would judder otherwise). Without one, drawing uses
/// the entity's transform as it stands.
class PoseSource {
 public:
  virtual ~PoseSource() = default;
  /// The entity's local-to-world transform for drawing, `alpha` of the way from the last physics step
  /// towards the next (FrameTime::PhysicsAlpha).
  virtual glm::mat4 DrawLocalToWorld(const Entity& entity, float alpha) const = 0;
};

}  // namespace Engine
