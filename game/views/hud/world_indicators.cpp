#include "game/views/hud/world_indicators.h"

#include <array>
#include <cmath>

#include <glm/vec2.hpp>

#include "engine/physics/physics.h"
#include "engine/scene/entity.h"
#include "engine/scene/world.h"
#include "game/foundation/tools/coordinate_helper.h"

namespace Components {

void AttackIndicator::UpdateAngle(float angle) {
  if (Engine::Entity* arrow = indicator.TryGet()) arrow->SetEulerAngles({0, 0, angle});
}

void DashWarning::SetAngle(float angle) {
  _angle = angle;
  const glm::vec3 euler = GetEntity().EulerAngles();
  auto positive = [](float degrees) { return degrees < 0 ? degrees + 360 : degrees; };
  UpdateRotation({positive(euler.x), positive(euler.y), angle});
}

void WarningLine::OnStart() {
  if (auto* line = GetEntity().GetComponent<Engine::LineRenderer>()) {
    _lineRenderer = Engine::Ref<Engine::LineRenderer>(line);
  }
}

void WarningLine::SetColor(Engine::Color color) {
  _color = color;
  if (Engine::LineRenderer* line = _lineRenderer.TryGet()) {
    line->startColor = color;
    line->endColor = color;
  }
}

void WarningLine::OnUpdate() {
  Engine::LineRenderer* line = _lineRenderer.TryGet();
  if (!line) return;
  glm::vec3 start = GetEntity().Position();
  start.z = 0;
  const glm::vec2 direction = Tools::CoordinateHelper::GetVectorFromDeg(_angle);
  glm::vec3 end = start + glm::vec3(direction * _length, 0);
  auto* physics = GetWorld().GetSystem<Engine::Physics>();
  if (physics && impassableLayer != 0 && _length > 0) {
    std::array<Engine::RaycastHit, 1> hits;
    if (physics->Raycast(glm::vec2(start), direction, _length, impassableLayer, hits) > 0) {
      end = glm::vec3(hits[0].point, 0);
    }
  }
  line->useWorldSpace = true;
  line->SetPositions(start, end);
}

}  // namespace Components
