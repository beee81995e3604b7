/*
 * Enters the game's view components in the engine's type catalogue, each under its qualified name
 * as a string. The single function runs straight through and keeps no state of its own; what it
 * adds lives in the catalogue that Get returns. A new view component needs its header above and
 * its own line in the function.
 */
#include "game/views/view_types.h"
#include "game/views/hud/warning_line.h"

#include "engine/content/type_catalogue.h"
#include "framework/core/zorvek_behaviour.h"
#include "framework/services/form.h"
#include "game/views/check_box.h"
#include "game/views/damage_item.h"
#include "game/views/effects/imprisoned_effect.h"
#include "game/views/effects/lightning_efx.h"
#include "game/views/effects/smoke_explode_efx.h"
#include "game/views/effects/stun_star_efx.h"
#include "game/views/hud/canvas_binders.h"
#include "game/views/hud/game_joystick.h"
#include "game/views/hud/hp_bar.h"
#include "game/views/hud/player_avatar.h"
#include "game/views/hud/ui_navigation.h"
#include "game/views/hud/world_indicators.h"
#include "game/views/hud_widgets.h"
#include "game/views/items/bonus_item.h"
#include "game/views/items/boss_chest.h"
#include "game/views/items/exp_item.h"
#include "game/views/loading_view.h"
#include "game/views/map/portal.h"
#include "game/views/other_objects.h"
#include "game/views/rewards/get_item_dialog.h"
#include "game/views/rewards/get_reward_text.h"
#include "game/views/roguelike/roguelike_anim.h"
#include "game/views/roguelike/roguelike_dialog.h"
#include "game/views/start_view.h"
#include "game/views/toast.h"
#include "game/views/universal_dialog.h"

namespace Game {

void RegisterViewTypes() {
  using Zorvek::Runtime::Core::ZorvekBehaviour;
  using Zorvek::Runtime::Managers::Form;
  using Zorvek::Runtime::Managers::WaitForm;
  auto& catalogue = Engine::TypeCatalogue::Get();
  // The string repeats the C++ name by hand, and the compiler does not check that the two agree,
  // so a renamed class needs both changed.
  catalogue.Register<Components::CheckBox>("Components::CheckBox");
  catalogue.Register<Components::WarningLine>("Components::WarningLine");
  catalogue.Register<Components::StunStarEfx>("Components::StunStarEfx");
  catalogue.Register<Components::LightningEfx>("Components::LightningEfx");
  catalogue.Register<Components::SmokeExplodeEfx>("Components::SmokeExplodeEfx");
  // The stack and its notice are separate components on separate entries: the stack's template
  // link is to a ToastItem, which it clones for each text.
  catalogue.Register<Components::ToastItem>("Components::ToastItem");
  catalogue.Register<Components::Toast>("Components::Toast");
  // The second type argument names the type this one builds on, here the plain Form that StartView
  // derives from.
  catalogue.Register<Components::StartView, Form>("Components::StartView");
  catalogue.Register<Components::LoadingView, Form>("Components::LoadingView");
  // Dialogs that give back an answer are entered over WaitForm instead of Form: this one answers
  // true or false through SetResult.
  catalogue.Register<Components::UniversalDialog, WaitForm>("Components::UniversalDialog");
  catalogue.Register<Components::GetItemDialog, WaitForm>("Components::GetItemDialog");
  catalogue.Register<Components::GetRewardText>("Components::GetRewardText");
  catalogue.Register<Components::ImprisonedEffect, ZorvekBehaviour>("Components::ImprisonedEffect");
  // The second argument need not be a framework type; this entry names one of the game's own
  // components.
  catalogue.Register<Components::DamageItem, Components::SpawnableObject>("Components::DamageItem");
  catalogue.Register<Components::OtherObjects, ZorvekBehaviour>("Components::OtherObjects");
  catalogue.Register<Components::TopUI, ZorvekBehaviour>("Components::TopUI");
  catalogue.Register<Components::TaskTop, ZorvekBehaviour>("Components::TaskTop");
  catalogue.Register<Components::UINavigation, ZorvekBehaviour>("Components::UINavigation");
  catalogue.Register<Components::GameJoystick>("Components::GameJoystick");
  catalogue.Register<Components::HpBar, ZorvekBehaviour>("Components::HpBar");
  catalogue.Register<Components::CharacterName, ZorvekBehaviour>("Components::CharacterName");
  catalogue.Register<Components::AttackIndicator, ZorvekBehaviour>("Components::AttackIndicator");
  catalogue.Register<Components::DashWarning, ZorvekBehaviour>("Components::DashWarning");
  // Another entry over a component of the game, in place of the general ZorvekBehaviour used by
  // many of its neighbours.
  catalogue.Register<Components::Portal, Components::Position>("Components::Portal");
  catalogue.Register<Components::BonusItem, ZorvekBehaviour>("Components::BonusItem");
  catalogue.Register<Components::ExpItem>("Components::ExpItem");
  catalogue.Register<Components::BossChest>("Components::BossChest");
  // The dialog and its cards are entered apart, because the dialog gathers the cards as components
  // among the children of its layout. RoguelikeItem derives straight from the engine's Component
  // and so names no second type.
  catalogue.Register<Components::RoguelikeDialog, WaitForm>("Components::RoguelikeDialog");
  catalogue.Register<Components::RoguelikeItem>("Components::RoguelikeItem");
  catalogue.Register<Components::RoguelikeAnim>("Components::RoguelikeAnim");
  catalogue.Register<Components::RoguelikeAnimWrapper>("Components::RoguelikeAnimWrapper");
  catalogue.Register<Components::RoguelikeEffect, ZorvekBehaviour>("Components::RoguelikeEffect");
  // Entered ahead of the two binders below, which name it as their second type; keep this order
  // when moving lines.
  catalogue.Register<Components::CanvasBinder, ZorvekBehaviour>("Components::CanvasBinder");
  catalogue.Register<Components::UICanvasBinder, Components::CanvasBinder>("Components::UICanvasBinder");
  catalogue.Register<Components::WorldCanvasBinder, Components::CanvasBinder>("Components::WorldCanvasBinder");
  catalogue.Register<Components::PlayerAvatar, ZorvekBehaviour>("Components::PlayerAvatar");
}

}  // namespace Game
