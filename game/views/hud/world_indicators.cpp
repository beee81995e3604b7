/*
 * Turns world markers to an aim or charge angle. The dash marker keeps its tilt about x and y and
 * replaces only z.
 */
#include "game/views/hud/world_indicators.h"

#include "engine/scene/entity.h"

namespace Components {

void AttackIndicator::UpdateAngle(float angle) {
  if (Engine::Entity* arrow = indicator.TryGet()) arrow->SetEulerAngles({0, 0, angle});
}

void DashWarning::SetAngle(float angle) {
  _angle = angle;
  const glm::vec3 euler = GetEntity().EulerAngles();
  // A negative reading gets a full turn added: -30 becomes 330, the same orientation.
  auto positive = [](float degrees) { return degrees < 0 ? degrees + 360 : degrees; };
  UpdateRotation({positive(euler.x), positive(euler.y), angle});
}

}  // namespace Components
