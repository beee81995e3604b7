/*
 * Draws the health of a source found among the bar's ancestors. Waking collects the images and
 * text, measures the fill and finds the owner; starting decides visibility and draws once. After
 * that nothing polls the health, so the picture changes only when Refresh is called.
 */
#include "game/views/hud/hp_bar.h"

#include "engine/scene/entity.h"
#include "engine/ui/rect_transform.h"
#include "game/progression/levels/level_manager.h"

namespace Components {

namespace {

void Bind(Engine::Ref<Engine::UiImage>& slot, Engine::UiImage* image) {
  slot = image ? Engine::Ref<Engine::UiImage>(image) : Engine::Ref<Engine::UiImage>();
}

}  // namespace

void HpBar::OnWake() {
  auto* rc = GetEntity().GetComponent<Zorvek::Runtime::Core::ReferenceCollector>();
  if (rc) {
    _rc = Engine::Ref<Zorvek::Runtime::Core::ReferenceCollector>(rc);
    Bind(_redFill, rc->GetComponent<Engine::UiImage>("RedFill"));
    Bind(_greenFill, rc->GetComponent<Engine::UiImage>("GreenFill"));
    if (auto* text = rc->GetComponent<Engine::Text>("HpNum")) _hpNum = Engine::Ref<Engine::Text>(text);
  }
  // The width is read from the fill that isPlayer selects, so that flag has to be set before the
  // bar wakes.
  if (Engine::UiImage* fill = Fill()) {
    if (auto* rect = Engine::RectOf(fill->GetEntity())) _maxWidth = rect->Size().x;
  }
  if (auto* green = _greenFill.TryGet()) green->GetEntity().SetActive(isPlayer);
  if (auto* red = _redFill.TryGet()) red->GetEntity().SetActive(!isPlayer);
  // The owner is the nearest health source above the bar.
  for (Engine::Entity* e = GetEntity().Parent(); e && !_owner; e = e->Parent()) {
    for (Engine::Component* component : e->Components()) {
      // The cast finds the interface on a component of whatever type; the first match ends this
      // loop, and the filled _owner ends the climb.
      if (dynamic_cast<const IHealth*>(component)) {
        _owner = Engine::Ref<Engine::Component>(component);
        break;
      }
    }
  }
}

void HpBar::OnStart() {
  auto level = Managers::LevelManager::Current();
  SetActive(!(Engine::IsLive(level) && level->isMainCity));
  Refresh();
}

const IHealth* HpBar::Health() const { return dynamic_cast<const IHealth*>(_owner.TryGet()); }

void HpBar::Refresh() {
  const IHealth* health = Health();
  if (!health) return;
  if (Engine::UiImage* fill = Fill()) {
    // The fill keeps its size and is moved: with a ratio of 0.25 and a width of 80 it sits at x =
    // -60, and with full health at 0.
    fill->GetEntity().SetLocalPosition({-(1 - health->Ratio()) * _maxWidth, 0, 0});
  }
  if (auto* text = _hpNum.TryGet()) text->SetText(health->RatioText());
}

}  // namespace Components
