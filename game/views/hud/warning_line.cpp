/*
 * Redraws a line every frame from the entity's position along the stored angle, so a change of
 * angle, length or position shows at the next update. A ray cast along the same path can end it
 * early.
 */
#include "game/views/hud/warning_line.h"

#include <array>

#include "engine/physics/physics.h"
#include "engine/scene/world.h"
#include "game/foundation/tools/coordinate_helper.h"

namespace Components {

void WarningLine::OnStart() { _lineRenderer = GetComponent<Engine::LineRenderer>(); }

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
  const glm::vec3 at = GetEntity().Position();
  const glm::vec2 start{at.x, at.y};
  const glm::vec2 direction = Tools::CoordinateHelper::GetVectorFromDeg(_angle);
  glm::vec2 end = start + direction * _length;
  std::array<Engine::RaycastHit, 1> hit{};
  auto* physics = GetWorld().GetSystem<Engine::Physics>();
  // A mask of 0 skips the ray cast and leaves the line at full length. The array has one element,
  // so one hit at most is read.
  if (physics && impassableLayer != 0 &&
      physics->Raycast(start, direction, _length, static_cast<Engine::LayerMask>(impassableLayer), hit) > 0) {
    end = hit[0].point;
  }
  line->useWorldSpace = true;
  line->SetPositions({start.x, start.y, 0}, {end.x, end.y, 0});
}

}  // namespace Components
