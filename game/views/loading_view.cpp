/*
 * Shows random tips and a spinning icon while the form is open. Waking loads the tips and finds
 * the scene objects, which OnInit then needs to start the tip routine and the icon's tween. Both
 * run on unscaled time, so they go on while the game's time is stopped.
 */
#include "game/views/loading_view.h"

#include "engine/content/asset_catalogue.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/text.h"
#include "framework/core/reference_collector.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/game_entry.h"

namespace Components {

std::string LoadingView::CurrentTip() const { return _tipText ? _tipText->text : std::string(); }

void LoadingView::OnWake() {
  Form::OnWake();
  // The tips are the design tables' (LoadingTipConfigs): the configs manager's, or, in a world without one
  // (the view opened over the drawing demo), the shipped table read through the catalogue.
  if (auto* configs = Managers::GameEntry::Configs(); configs && configs->IsLoaded()) {
    _texts = configs->loadingTipConfigs.tips;
  } else if (auto* catalogue = GetWorld().GetSystem<Engine::AssetCatalogue>()) {
    try {
      _texts = catalogue
                   ->GetRecord<Models::Configs::LoadingTipConfigs>(
                       Managers::ConfigTables::Address("Assets/Configs", "LoadingTipConfigs"))
                   .tips;
    } catch (const Engine::ContentError& error) {
      // A failed read is only logged: _texts stays empty and the form opens without a tip.
      Engine::Log::Warning("LoadingView: no tips: {}", error.what());
    }
  }
  if (auto* rc = GetComponent<Zorvek::Runtime::Core::ReferenceCollector>()) {
    _icon = rc->GetSceneObject("Icon");
    _tipText = rc->GetComponent<Engine::Text>("TipText");
  }
}

void LoadingView::OnInit() {
  Form::OnInit();
  StartRoutine(TipRoutine(Engine::Ref<LoadingView>(this)));
  // One full turn every 2 seconds, repeated without end, so OnDestroy has to stop it.
  if (_icon) _tween = Engine::RotateZ(*_icon, -360, 2).SetLoops(-1).SetUnscaled();
}

void LoadingView::OnDestroy() {
  // Stopped before the base class tears the form down, since the endless tween works on the icon.
  _tween.Kill(false);
  Form::OnDestroy();
}

Engine::Routine LoadingView::TipRoutine(Engine::Ref<LoadingView> self) {
  // Tested again after every wait, because the view may be destroyed during it; an empty tip list
  // ends the routine at once.
  while (self && !self->_texts.empty()) {
    // Each draw is independent, so the same tip can come up twice in a row.
    const int index = self->GetWorld().GetRandom().Range(0, static_cast<int>(self->_texts.size()));
    if (self->_tipText) self->_tipText->SetPlainText(self->_texts[index]);
    co_await Engine::WaitUnscaledSeconds(kTipSeconds);
  }
}

}  // namespace Components
