#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/component.h"
#include "framework/services/form.h"
#include "game/foundation/configs/rogue_like_configs.h"
#include "game/foundation/tools/tween_registry.h"

namespace Engine {
class Button;
class CanvasGroup;
class Entity;
class Text;
class UiImage;
}  // namespace Engine

namespace Components {

class RoguelikeDialog;

/// One blessing card of the choice: its icon, name and description in the colour of its quality. A tap
/// takes the blessing.
class RoguelikeItem final : public Engine::Component {
 public:
  /// Shows the blessing; null leaves the card without one (a tap then does nothing).
  void Set(const Models::Configs::RogueLikeSkill* data);
  const Models::Configs::RogueLikeSkill* Data() const { return _data; }
  /// What a tap does: takes the card's blessing through the dialog.
  void Click();

 protected:
  void OnWake() override;

 private:
  Engine::Ref<Engine::Button> _button;
  Engine::Ref<RoguelikeDialog> _dialog;
  Engine::Ref<Engine::UiImage> _mask;
  Engine::Ref<Engine::UiImage> _icon;
  Engine::Ref<Engine::Text> _textName;
  Engine::Ref<Engine::Text> _des;
  Engine::Ref<Engine::UiImage> _border;
  const Models::Configs::RogueLikeSkill* _data = nullptr;
};

/// The three-card blessing choice that opens at each in-run band, with a redraw for one refresh book. The
/// game is paused while it is open, so it animates on unscaled time.
class RoguelikeDialog final : public Zorvek::Runtime::Managers::WaitForm {
 public:
  static constexpr const char* PrefabPath = "Assets/Arts/Roguelike/Prefabs/RoguelikeDialog.prefab";
  static constexpr int kCards = 3;

  /// Closes the dialog without a choice.
  void CloseDialog();
  /// Applies the card's blessing, closes the dialog and announces the choice; only the first choice counts.
  void Choose(RoguelikeItem& card);
  /// Redraws for one book; "道具不足" without one.
  void Refresh();

  int BookCount() const { return _num; }
  bool IsShowing() const { return _showing.IsRunning(); }
  const std::vector<Engine::Ref<RoguelikeItem>>& Items() const { return _items; }

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  static Engine::Routine ShowRoutine(Engine::Ref<RoguelikeDialog> self);
  static Engine::Routine RefreshRoutine(Engine::Ref<RoguelikeDialog> self);
  void UpdateBookCount();
  void SetRefreshInteractable(bool interactable);

  Engine::Ref<Engine::CanvasGroup> _canvasGroup;
  Engine::Ref<Engine::CanvasGroup> _mask;
  Engine::Ref<Engine::Entity> _layout;
  std::shared_ptr<const Engine::AudioClip> _audioClip;
  Engine::Ref<Engine::Text> _itemNum;
  Engine::Ref<Engine::Button> _refreshBtn;
  std::vector<Engine::Ref<RoguelikeItem>> _items;
  int _num = 0;
  Engine::RoutineHandle _showing;
  Tools::Helpers::TweenRegistry _cardTweens;
  bool _chosen = false;
};

}  // namespace Components
