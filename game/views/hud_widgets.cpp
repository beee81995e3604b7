/*
 * Drives the player header's in-run experience bar and names the spot that the orbs fly to. Waking
 * resolves the parts by name through the reference collector. The later methods check their
 * reference first, so without a collector they do nothing, report a fill of 0 or fall back to the
 * header itself.
 */
#include "game/views/hud_widgets.h"

#include "engine/scene/entity.h"
#include "engine/scene/live.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_image.h"
#include "framework/core/reference_collector.h"
#include "game/progression/levels/level_manager.h"

namespace Components {

void TopUI::OnWake() {
  auto* rc = GetComponent<Zorvek::Runtime::Core::ReferenceCollector>();
  if (!rc) return;
  _avatar = Engine::Ref<Engine::Entity>(rc->GetSceneObject("Avatar"));
  _roguelikeExp = Engine::Ref<Engine::Entity>(rc->GetSceneObject("RoguelikeExp"));
  _roguelikeExpFill = Engine::Ref<Engine::UiImage>(rc->GetComponent<Engine::UiImage>("RoguelikeExpFill"));
}

void TopUI::OnStart() {
  // The in-run bar has nothing to show in the town.
  auto level = Managers::LevelManager::Current();
  // An absent or dead level manager counts as being outside the town, so the bar is shown.
  const bool town = Engine::IsLive(level) && level->isMainCity;
  if (Engine::Entity* bar = _roguelikeExp.TryGet()) bar->SetActive(!town);
}

Engine::Tween TopUI::UpdateGameExp(float fill) {
  Engine::UiImage* image = _roguelikeExpFill.TryGet();
  // Without the image the caller gets a default-constructed tween and no fill is animated.
  if (!image) return {};
  return Engine::FillTo(*image, fill, 0.5f);
}

void TopUI::ResetGameExpFill() {
  if (Engine::UiImage* image = _roguelikeExpFill.TryGet()) image->fillAmount = 0;
}

float TopUI::GameExpFill() const {
  const Engine::UiImage* image = _roguelikeExpFill.TryGet();
  return image ? image->fillAmount : 0;
}

Engine::Entity& TopUI::AvatarTrans() const {
  if (Engine::Entity* avatar = _avatar.TryGet()) return *avatar;
  return GetEntity();
}

}  // namespace Components
