/*
 * Runs the blessing choice as a wait form: the dialog draws blessings, shows them on cards one
 * after another and answers once one is taken or the dialog is closed. Each card finds the dialog
 * among its parents and passes a tap to Choose, which applies the blessing, sets the result and
 * then raises an event. ShowRoutine does the drawing both at the start and after a refresh, and
 * RefreshRoutine first pays one book for it. Two pieces of shared state keep the actions apart:
 * _showing blocks a refresh while a draw runs, and _chosen lets the dialog be answered once.
 */
#include "game/views/roguelike/roguelike_dialog.h"

#include <any>

#include <fmt/format.h>

#include "engine/graphics/renderer.h"
#include "engine/scene/entity.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "framework/core/reference_collector.h"
#include "framework/services/play_audio_params.h"
#include "game/foundation/audio/audio_extensions.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/events/event_extensions.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/gui/gui_extension.h"
#include "game/foundation/items/item_factory.h"
#include "game/progression/player/player_manager.h"
#include "game/progression/roguelikes/roguelike_manager.h"
#include "game/views/toast.h"

namespace Components {

using Models::Configs::RogueLikeSkill;
using Zorvek::Runtime::Core::ReferenceCollector;
using Zorvek::Runtime::Managers::EventSender;
using Zorvek::Runtime::Managers::TriggerMode;

namespace {

// Both the count and the payment take the book's id from here, so they refer to the same item;
// without configs the id is 0.
int BookProtoId() {
  auto* configs = Managers::GameEntry::Configs();
  return configs ? configs->systemBasicConfig.roguelikeBookProtoId : 0;
}

}  // namespace

void RoguelikeItem::OnWake() {
  _button = Engine::Ref<Engine::Button>(GetComponent<Engine::Button>());
  _dialog = Engine::Ref<RoguelikeDialog>(GetEntity().GetComponentInParent<RoguelikeDialog>(true));
  if (Engine::Button* button = _button.TryGet()) {
    Managers::GUIExtension::AddListenerWithSfx(button->onClick, [this] { Click(); });
  }
  // The button and the dialog link are set up before this test, so a card without a collector
  // still takes taps and merely has no widgets to fill.
  auto* rc = GetComponent<ReferenceCollector>();
  if (!rc) return;
  _mask = Engine::Ref<Engine::UiImage>(rc->GetComponent<Engine::UiImage>("Mask"));
  _icon = Engine::Ref<Engine::UiImage>(rc->GetComponent<Engine::UiImage>("Icon"));
  _textName = Engine::Ref<Engine::Text>(rc->GetComponent<Engine::Text>("TextName"));
  _des = Engine::Ref<Engine::Text>(rc->GetComponent<Engine::Text>("Des"));
  _border = Engine::Ref<Engine::UiImage>(rc->GetComponent<Engine::UiImage>("Border"));
}

void RoguelikeItem::Set(const RogueLikeSkill* data) {
  _data = data;
  // Null clears the data but leaves the old picture and text on the widgets; ShowRoutine hides
  // such a card by scaling it to zero.
  if (!data) return;
  if (Engine::UiImage* icon = _icon.TryGet()) {
    // The tables are read without a renderer: their sprites name the art, the renderer has its texture.
    auto* renderer = GetWorld().GetSystem<Engine::Renderer>();
    // Only an icon that exists but has no texture is looked up again by its address; a null icon
    // or one with a texture is used as it is.
    icon->sprite =
        renderer && data->icon && !data->icon->texture ? renderer->GetSprite(data->icon->address) : data->icon;
  }
  if (Engine::Text* name = _textName.TryGet()) name->SetPlainText(data->name);
  if (Engine::Text* des = _des.TryGet()) des->SetPlainText(data->description);
  const Engine::Color tint = data->QualitiesColor();
  if (Engine::UiImage* mask = _mask.TryGet()) mask->color = tint;
  if (Engine::Text* name = _textName.TryGet()) name->color = tint;
  if (Engine::UiImage* border = _border.TryGet()) border->color = tint;
}

void RoguelikeItem::Click() {
  if (!_data) return;
  if (RoguelikeDialog* dialog = _dialog.TryGet()) dialog->Choose(*this);
}

void RoguelikeDialog::OnWake() {
  WaitForm::OnWake();
  auto* rc = GetComponent<ReferenceCollector>();
  if (!rc) return;
  _canvasGroup = Engine::Ref<Engine::CanvasGroup>(rc->GetComponent<Engine::CanvasGroup>("CanvasGroup"));
  _mask = Engine::Ref<Engine::CanvasGroup>(rc->GetComponent<Engine::CanvasGroup>("Mask"));
  _layout = Engine::Ref<Engine::Entity>(rc->GetSceneObject("Layout"));
  _audioClip = rc->GetObject<Engine::AudioClip>("AudioClip");
  _itemNum = Engine::Ref<Engine::Text>(rc->GetComponent<Engine::Text>("ItemNum"));
  _refreshBtn = Engine::Ref<Engine::Button>(rc->GetComponent<Engine::Button>("RefreshBtn"));
  // Starts clear so that ShowRoutine has a fade from 0 to 1 to play.
  if (Engine::CanvasGroup* mask = _mask.TryGet()) mask->alpha = 0;
  if (Engine::Button* refresh = _refreshBtn.TryGet()) {
    Managers::GUIExtension::AddListenerWithSfx(refresh->onClick, [this] { Refresh(); });
  }
  if (Engine::Entity* layout = _layout.TryGet()) {
    // The order found here is the order in which drawn blessings are dealt to the cards. Zero
    // scale hides the cards until their turn, since ShowRoutine begins with the mask fade.
    for (RoguelikeItem* card : layout->GetComponentsInChildren<RoguelikeItem>(true)) {
      _items.emplace_back(card);
      card->GetEntity().SetLocalScale(glm::vec3(0.0f));
    }
  }
}

void RoguelikeDialog::OnStart() {
  WaitForm::OnStart();
  // The handle is kept because Refresh and IsShowing ask it whether a draw is still under way.
  _showing = StartRoutine(ShowRoutine(Engine::Ref<RoguelikeDialog>(this)));
}

void RoguelikeDialog::OnDestroy() {
  // Stops scale tweens that still drive the cards before the form itself is torn down.
  _cardTweens.KillAll();
  WaitForm::OnDestroy();
}

void RoguelikeDialog::UpdateBookCount() {
  _num = 0;
  if (auto* player = Managers::GameEntry::Player()) {
    // Adds up the amounts of the stacks, not the number of stacks: stacks of 2 and 3 books give 5,
    // shown as "5 / 1" in white, while none gives "0 / 1" in red.
    for (const auto& item : player->GetItemsByProtoId(BookProtoId())) _num += item->Amount();
  }
  if (Engine::Text* text = _itemNum.TryGet()) {
    text->SetText(fmt::format("{0} / 1", _num));
    text->color = _num >= 1 ? Engine::Color::White() : Engine::Color{1, 0, 0, 1};
  }
}

void RoguelikeDialog::SetRefreshInteractable(bool interactable) {
  if (Engine::Button* refresh = _refreshBtn.TryGet()) refresh->interactable = interactable;
}

// The steps run in sequence: the mask fades for 0.3 s, then each card grows for 0.1 s, so three
// cards are in after about 0.6 s of unscaled time.
Engine::Routine RoguelikeDialog::ShowRoutine(Engine::Ref<RoguelikeDialog> self) {
  // No redraw while the cards come in: two draws would mix on them.
  self->SetRefreshInteractable(false);
  self->UpdateBookCount();
  if (auto* audio = Managers::GameEntry::Audio(); audio && self->_audioClip) {
    auto params = std::make_shared<Zorvek::Runtime::Managers::PlayAudioParams>();
    params->Position = self->GetEntity().Position();
    Tools::AudioExtensions::PlaySound(*audio, self->_audioClip, params);
  }
  if (Engine::CanvasGroup* mask = self->_mask.TryGet()) co_await Engine::FadeTo(*mask, 1, 0.3f).SetUnscaled();

  const auto drawn = Managers::RoguelikeManager::Instance()->GenRoguelikeSkills(kCards);
  // Every card is emptied before any is dealt, so a redraw leaves no old blessing behind. If two
  // blessings come back for three cards, the third stays hidden and its tap does nothing.
  for (const auto& card : self->_items) {
    card->Set(nullptr);
    card->GetEntity().SetLocalScale(glm::vec3(0.0f));
  }
  for (std::size_t i = 0; i < self->_items.size() && i < drawn.size(); ++i) {
    RoguelikeItem& card = *self->_items[i];
    card.Set(drawn[i]);
    Engine::Tween scale = Engine::ScaleTo(card.GetEntity(), 1.0f, 0.1f).SetUnscaled();
    // Registered so that OnDestroy can kill it; awaiting the same tween is what makes the cards
    // appear one by one.
    self->_cardTweens.Add(scale);
    co_await scale;
  }
  self->SetRefreshInteractable(true);
}

void RoguelikeDialog::Refresh() {
  // A press during a draw or after the choice is dropped here, before a book is spent.
  if (_chosen || _showing.IsRunning()) return;
  _showing = StartRoutine(RefreshRoutine(Engine::Ref<RoguelikeDialog>(this)));
}

Engine::Routine RoguelikeDialog::RefreshRoutine(Engine::Ref<RoguelikeDialog> self) {
  // Tests the count stored by the last UpdateBookCount, the same number the player sees on the
  // dialog.
  if (self->_num == 0) {
    Toast::Add("道具不足");
    co_return;
  }
  self->SetRefreshInteractable(false);
  if (auto* player = Managers::GameEntry::Player()) {
    // The book is paid before the new draw; with 3 books the label then goes to "2 / 1" while the
    // cards come in.
    player->RemoveItems({Models::ItemFactory::CreateNonEquipmentItem(BookProtoId(), 1)});
  }
  self->UpdateBookCount();
  // Awaited inside this routine, so _showing stays running until the last card is in and a second
  // refresh cannot start midway.
  co_await ShowRoutine(self);
  self->SetRefreshInteractable(true);
}

void RoguelikeDialog::Choose(RoguelikeItem& card) {
  const RogueLikeSkill* data = card.Data();
  // The first choice closes the dialog; a second tap in the same frame must not apply another blessing.
  if (_chosen || !data) return;
  // Set before the blessing is applied, and shared with CloseDialog, so whichever comes first sets
  // the result and the other does nothing.
  _chosen = true;
  Managers::RoguelikeManager::Instance()->ApplyRoguelikeSkill(*data);
  SetResult(std::any());
  // Comes last, so listeners run when the blessing is already applied and the result set; without
  // a bus the choice still counts.
  if (auto* bus = Managers::Event::EventExtensions::FindBus()) {
    bus->Trigger(EventSender(&card), Managers::Roguelikes::Events::RoguelikeApplyEventArgs(data),
                 TriggerMode::RightNow);
  }
}

void RoguelikeDialog::CloseDialog() {
  if (_chosen) return;
  _chosen = true;
  SetResult(std::any());
}

}  // namespace Components
