/*
 * Moves the camera's entity towards its target plus an offset, either at once (Snap) or damped on
 * each axis separately (Follow). Without a target both leave the position alone.
 */
#include "engine/graphics/follow_camera.h"

#include <cmath>

#include "engine/graphics/renderer.h"
#include "engine/scene/world.h"

namespace Engine {
namespace {

// ln(100): after `damping` seconds 1 % of the gap is left, whatever the frame rate.
constexpr float kLogResidual = 4.60517019f;

float Damp(float current, float wanted, float damping, float deltaTime) {
  if (damping <= 0 || deltaTime <= 0) return damping <= 0 ? wanted : current;
  // The exponential makes the result independent of how time is split: with damping 1, a gap of 10
  // shrinks to 1 after 0.5 seconds and to 0.1 after another 0.5.
  return wanted + (current - wanted) * std::exp(-kLogResidual / damping * deltaTime);
}

}  // namespace

void FollowCamera::Snap() {
  if (Entity* target = followTarget.TryGet()) GetEntity().SetPosition(target->Position() + followOffset);
}

void FollowCamera::Follow(float deltaTime) {
  Entity* target = followTarget.TryGet();
  if (!target) return;
  const glm::vec3 wanted = target->Position() + followOffset;
  const glm::vec3 current = GetEntity().Position();
  // A factor of 0 zeroes each damping, so Damp returns the wanted position directly.
  const float off = _dampingEnabled ? 1.0f : 0.0f;
  GetEntity().SetPosition({Damp(current.x, wanted.x, xDamping * off, deltaTime),
                           Damp(current.y, wanted.y, yDamping * off, deltaTime),
                           Damp(current.z, wanted.z, zDamping * off, deltaTime)});
}

void FollowCamera::OnEnable() {
  if (auto* renderer = GetWorld().GetSystem<Renderer>()) renderer->Add(*this);
}

void FollowCamera::OnDisable() {
  if (auto* renderer = GetWorld().GetSystem<Renderer>()) renderer->Remove(*this);
}

}  // namespace Engine
