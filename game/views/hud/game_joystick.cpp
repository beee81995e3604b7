#include "game/views/hud/game_joystick.h"

#include <glm/geometric.hpp>

#include "engine/scene/entity.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "framework/services/scene_manager.h"
#include "game/foundation/game_entry.h"
#include "game/progression/games/game_manager.h"

namespace Components {

void GameJoystick::OnWake() {
  if (auto* own = Engine::RectOf(GetEntity())) _baseRect = Engine::Ref<Engine::RectTransform>(own);
}

void GameJoystick::OnEnable() {
  if (auto* scenes = Managers::GameEntry::Scene()) {
    scenes->SceneLoaded().Add(*this, [this](auto&, const auto&) { Release(); });
  }
}

void GameJoystick::OnDisable() {
  if (auto* scenes = Managers::GameEntry::Scene()) scenes->SceneLoaded().Remove(*this);
}

void GameJoystick::OnStart() {
  joystick->pivot = _center;
  handle->anchorMin = _center;
  handle->anchorMax = _center;
  handle->pivot = _center;
  handle->SetAnchoredPosition({0, 0});
  Release();
}

void GameJoystick::OnPointerDown(Engine::PointerEventData& event) {
  event.used = true;
  auto* ui = GetWorld().GetSystem<Engine::UiSystem>();
  if (!ui || !_baseRect) return;
  joystick->GetEntity().SetActive(true);
  // The base's anchor point in the touch area's own space, so that the base sits under the finger.
  const auto local = ui->WindowToLocal(_baseRect->GetEntity(), event.position);
  if (local) {
    const Engine::Rect area = _baseRect->GetRect();
    const glm::vec2 anchor{area.x + area.width * joystick->anchorMin.x, area.y + area.height * joystick->anchorMin.y};
    joystick->SetAnchoredPosition(*local - anchor);
  }
  Drag(event.position);
  _isDrag = true;
}

void GameJoystick::OnDrag(Engine::PointerEventData& event) {
  event.used = true;
  Drag(event.position);
  _isDrag = true;
}

void GameJoystick::OnPointerUp(Engine::PointerEventData& event) {
  event.used = true;
  Release();
}

void GameJoystick::Drag(glm::vec2 windowPoint) {
  auto* ui = GetWorld().GetSystem<Engine::UiSystem>();
  if (!ui) return;
  // The pointer in the base's own units (reference pixels, y up, the base's centre as origin) is the
  // window offset divided by the canvas's scale, so the stick feels the same at every resolution.
  const auto local = ui->WindowToLocal(joystick->GetEntity(), windowPoint);
  if (!local) return;
  const glm::vec2 radius = (joystick->Size() - handle->Size()) / 2.0f;
  if (radius.x <= 0 || radius.y <= 0) return;
  glm::vec2 value = *local / radius;
  if (glm::length(value) > 1) value = glm::normalize(value);
  handle->SetAnchoredPosition(radius * value);
  Write(value);
}

void GameJoystick::Release() {
  if (joystick) joystick->GetEntity().SetActive(false);
  if (handle) handle->SetAnchoredPosition({0, 0});
  Write({0, 0});
  _isDrag = false;
}

void GameJoystick::Write(glm::vec2 value) {
  _input = value;
  if (auto game = Managers::GameManager::Current(); Engine::IsLive(game)) game->SetMovement(value);
}

}  // namespace Components
