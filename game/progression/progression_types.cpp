/*
 * Enters the progression managers and scene behaviours in the type catalogue, each under its
 * qualified name and with the base it is registered against. The player, dialogue, quest and
 * position managers go in as ZorvekManager, the scene types as ZorvekBehaviour or a more specific
 * base. The position content rules come last, behind a guard of their own.
 */
#include "game/progression/progression_types.h"

#include "engine/content/type_catalogue.h"
#include "framework/core/zorvek_manager.h"
#include "game/progression/games/audio_clips.h"
#include "game/progression/games/game_manager.h"
#include "game/progression/levels/dungeon_level_manager.h"
#include "game/progression/levels/swarm.h"
#include "game/progression/positions/position_components.h"
#include "game/progression/positions/position_content_rules.h"
#include "game/progression/progression_managers.h"
#include "game/progression/roguelikes/buffs/buff_effects.h"
#include "game/progression/roguelikes/roguelike_manager.h"

namespace Game {

void RegisterProgressionTypes() {
  using Zorvek::Runtime::Core::ZorvekManager;
  auto& catalogue = Engine::TypeCatalogue::Get();
  // The catalogue name is a string written out apart from the type, so renaming a class leaves its
  // name here unchanged until that is edited too.
  catalogue.Register<Managers::PlayerManager, ZorvekManager>("Managers::PlayerManager");
  catalogue.Register<Managers::DialogueManager, ZorvekManager>("Managers::DialogueManager");
  catalogue.Register<Managers::QuestManager, ZorvekManager>("Managers::QuestManager");
  catalogue.Register<Managers::PositionManager, ZorvekManager>("Managers::PositionManager");

  using Zorvek::Runtime::Core::ZorvekBehaviour;
  catalogue.Register<Components::PositionShowCtrlComponent, ZorvekBehaviour>("Components::PositionShowCtrlComponent");
  // Position, like Swarm below, names the show-control component as its base, which is entered
  // just before it; DungeonLevelManager follows LevelManager in the same way.
  catalogue.Register<Components::Position, Components::PositionShowCtrlComponent>("Components::Position");
  catalogue.Register<Components::Trigger, ZorvekBehaviour>("Components::Trigger");
  catalogue.Register<Components::Positions::Anchor, ZorvekBehaviour>("Components::Positions::Anchor");
  catalogue.Register<Components::Swarm, Components::PositionShowCtrlComponent>("Components::Swarm");
  catalogue.Register<Managers::LevelManager, ZorvekBehaviour>("Managers::LevelManager");
  catalogue.Register<Managers::DungeonLevelManager, Managers::LevelManager>("Managers::DungeonLevelManager");
  catalogue.Register<Managers::DungeonSwarm, ZorvekBehaviour>("Managers::DungeonSwarm");
  catalogue.Register<Managers::GameManager, ZorvekBehaviour>("Managers::GameManager");
  catalogue.Register<Managers::RoguelikeManager, ZorvekBehaviour>("Managers::RoguelikeManager");
  catalogue.Register<Managers::Roguelikes::Buffs::ChargedAttackEfx, ZorvekBehaviour>(
      "Managers::Roguelikes::Buffs::ChargedAttackEfx");
  catalogue.Register<Managers::Roguelikes::Buffs::GoldenBellEfx, ZorvekBehaviour>(
      "Managers::Roguelikes::Buffs::GoldenBellEfx");
  catalogue.Register<Managers::AudioClips, ZorvekBehaviour>("Managers::AudioClips");

  // A function-local static is initialised once, so a repeated call goes through the registrations
  // above again but doesn't add the rules a second time.
  static const bool rulesAdded = [] {
    Managers::AddPositionContentRules();
    return true;
  }();
  (void)rulesAdded;
}

}  // namespace Game
