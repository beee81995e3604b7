/*
 * Binds the interface's parts on waking, then serves damage numbers and screen fades from them.
 * ShowDamage and ShowRecover both end in Show, which takes a number widget from the pool and fills
 * it. FadeOut and FadeIn belong together: the first leaves the fader active and the camera's
 * damping closed, and the second undoes both.
 */
#include "game/foundation/gui/gui_manager.h"

#include "engine/tween/tweens.h"
#include "game/foundation/cameras/camera_manager.h"
#include "game/foundation/spawning/spawner.h"
#include "game/views/damage_item.h"
#include "game/views/hud/ui_navigation.h"
#include "game/views/hud_widgets.h"

namespace Managers {

using Zorvek::Runtime::Core::ReferenceCollector;

void GUIManager::OnWake() {
  SingletonBehaviour::OnWake();
  // The binder comes first, since each lookup below goes through it; it has to sit on this same
  // entity.
  _rc = Engine::Ref<ReferenceCollector>(GetComponent<ReferenceCollector>());
  _damageSpawner = _rc->GetComponent<Components::Spawner>("DamageSpawner");
  _fader = _rc->GetComponent<Engine::UiImage>("Fader");
  SetUINavigation(_rc->GetComponent<Components::UINavigation>("UINavigation"));
  SetTopUI(_rc->GetComponent<Components::TopUI>("TopUI"));
  SetTaskTop(_rc->GetComponent<Components::TaskTop>("TaskTop"));
}

void GUIManager::SetTopUI(Components::TopUI* widget) { _topUI = widget; }
void GUIManager::SetTaskTop(Components::TaskTop* widget) { _taskTop = widget; }
void GUIManager::SetUINavigation(Components::UINavigation* widget) { _uiNavigation = widget; }

void GUIManager::ShowDamage(glm::vec3 position, int damage, bool isCritical, bool isMiss) {
  Show(position, static_cast<float>(damage), isCritical, false, isMiss);
}

// Healing differs from a hit by the recover flag alone: 25 arrives in Show as 25.0, neither
// critical nor missed.
void GUIManager::ShowRecover(glm::vec3 position, int recover) {
  Show(position, static_cast<float>(recover), false, true, false);
}

void GUIManager::Show(glm::vec3 position, float value, bool isCritical, bool isRecover, bool isMiss) {
  // A pool whose template makes no number widget has said so when it made its objects.
  if (auto* item = _damageSpawner->Spawn<Components::DamageItem>()) {
    item->UpdateView(position, value, isCritical, isRecover, isMiss);
  }
}

// The routine is static and takes the Ref by value, so its frame holds its own reference across
// the wait instead of a bare this pointer.
Engine::Routine GUIManager::FadeOut() { return FadeOutRoutine(Engine::Ref<GUIManager>(this)); }
Engine::Routine GUIManager::FadeIn() { return FadeInRoutine(Engine::Ref<GUIManager>(this)); }

Engine::Routine GUIManager::FadeOutRoutine(Engine::Ref<GUIManager> self) {
  CameraManager::Instance()->CloseDamping();
  Engine::UiImage& fader = *self->_fader;
  // FadeIn leaves the fader inactive, so it must be switched on again before the tween can be
  // seen.
  fader.GetEntity().SetActive(true);
  // Unscaled: the teleport pauses the game (time scale 0) before it fades.
  co_await Engine::FadeTo(fader, 1, FaderDuration).SetUnscaled();
}

Engine::Routine GUIManager::FadeInRoutine(Engine::Ref<GUIManager> self) {
  // The order matters: hiding the image before the tween ends would cut the fade short, and
  // damping opens last, so the camera still snaps while the picture returns.
  co_await Engine::FadeTo(*self->_fader, 0, FaderDuration).SetUnscaled();
  self->_fader->GetEntity().SetActive(false);
  CameraManager::Instance()->OpenDamping();
}

}  // namespace Managers
