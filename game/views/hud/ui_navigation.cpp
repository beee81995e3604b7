/*
 * Places a mark on a quest's target and an arrow near the hero that turns towards it. The two
 * update methods choose the source, a fixed point or a followed entity, and set the visibility at
 * that moment; the physics step then reads the source and moves both objects. The quest manager's
 * guiding flag is read afresh by the update methods and by each step.
 */
#include "game/views/hud/ui_navigation.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/scene/live.h"
#include "game/characters/core/character.h"
#include "game/foundation/cameras/camera_manager.h"
#include "game/progression/games/game_manager.h"
#include "game/progression/progression_managers.h"

namespace Components {

namespace {

bool Guiding() { return Managers::QuestManager::IsCurrentQuestGuiding; }

void Show(const Engine::Ref<Engine::Entity>& entity, bool shown) {
  if (Engine::Entity* e = entity.TryGet(); e && e->ActiveSelf() != shown) e->SetActive(shown);
}

}  // namespace

void UINavigation::OnWake() {
  auto* rc = GetEntity().GetComponent<Zorvek::Runtime::Core::ReferenceCollector>();
  if (!rc) return;
  _rc = Engine::Ref<Zorvek::Runtime::Core::ReferenceCollector>(rc);
  if (Engine::Entity* item = rc->GetSceneObject("NavItem")) _uiNavItem = Engine::Ref<Engine::Entity>(item);
  if (Engine::Entity* mark = rc->GetSceneObject("TaskMark")) _taskMark = Engine::Ref<Engine::Entity>(mark);
  // The arrow is a copy of the NavItem object under the same parent; the later code moves and
  // hides only the copy.
  if (Engine::Entity* item = _uiNavItem.TryGet()) {
    Engine::Entity& hint = item->Clone(item->Parent());
    hint.SetName("NavHint");
    _navHint = Engine::Ref<Engine::Entity>(&hint);
  }
}

void UINavigation::UpdateNavigationPos(glm::vec3 pos) {
  _tracePos = pos;
  _byTransform = false;
  if (Guiding()) {
    EnableNavigation();
  } else {
    DisableNavigation();
  }
}

void UINavigation::UpdateNavigationByTransform(Engine::Entity* target) {
  // A null target still switches to entity mode, so the step finds nothing to follow and returns
  // instead of falling back to an older fixed point.
  _traceTransform = target ? Engine::Ref<Engine::Entity>(target) : Engine::Ref<Engine::Entity>();
  _byTransform = true;
  if (target && Guiding()) {
    EnableNavigation();
  } else {
    DisableNavigation();
  }
}

void UINavigation::EnableNavigation() {
  Show(_navHint, true);
  Show(_taskMark, true);
}

void UINavigation::DisableNavigation() {
  Show(_navHint, false);
  Show(_taskMark, false);
}

void UINavigation::OnPhysicsStep() {
  if (!Guiding()) return;
  glm::vec3 target = _tracePos;
  if (_byTransform) {
    Engine::Entity* followed = _traceTransform.TryGet();
    if (!followed) return;
    target = followed->Position();
  }
  if (Engine::Entity* mark = _taskMark.TryGet()) mark->SetPosition(target);

  auto game = Managers::GameManager::Current();
  Characters::Character* hero = Engine::IsLive(game) ? game->Player() : nullptr;
  Engine::Entity* hint = _navHint.TryGet();
  if (!hero || !hint || !Managers::CameraManager::HasInstance()) return;
  Engine::Camera* camera = Managers::CameraManager::Current()->cameraUI.TryGet();
  if (!camera) return;

  const glm::vec3 from = hero->Position();
  const glm::vec3 offset = target - from;
  const float length = glm::length(offset);
  // With the hero on the target there is no direction to normalise. The zero vector avoids a
  // division by zero and puts the arrow's point on the hero, where the screen test below hides it.
  const glm::vec3 direction = length < 0.00001f ? glm::vec3(0.0f) : offset / length;
  const glm::vec3 targetScreen = camera->WorldToScreenPoint(target);
  const glm::vec3 hintScreen = camera->WorldToScreenPoint(from + Offset * direction);
  if (glm::distance(glm::vec2(targetScreen), glm::vec2(hintScreen)) <= HideDistance) {
    Show(_navHint, false);
    return;
  }
  Show(_navHint, true);
  glm::vec3 at = camera->ScreenToWorldPoint(hintScreen);
  // Flattening keeps the arrow on the z = 0 plane, whatever depth the conversion from the screen
  // returns.
  at.z = 0;
  hint->SetPosition(at);
  // The arrow's art points up.
  const float degrees = std::atan2(target.y - at.y, target.x - at.x) * 180.0f / 3.14159265358979f - 90.0f;
  // The angle runs from the arrow, not the hero. A target straight to its right gives 0 - 90 = -90
  // degrees, which turns the upright art to the right; one straight above gives 90 - 90 = 0.
  hint->SetEulerAngles({0, 0, degrees});
}

}  // namespace Components
