/*
 * Names the character-side classes to the engine's type catalogue and adds the content rules that
 * go with them. One function does it in three steps: the registrations made here, those of the
 * task types, and the two sets of rules. A registration pairs a C++ type with a name string and,
 * for a derived class, also states its base. Bases come before the classes that name them, and the
 * rules are added once however often the function is called.
 */
#include "game/characters/characters_types.h"

#include "engine/content/type_catalogue.h"
#include "game/characters/abilities/ability.h"
#include "game/characters/abilities/ability_aim.h"
#include "game/characters/abilities/ability_attack.h"
#include "game/characters/abilities/ability_attackable.h"
#include "game/characters/abilities/ability_damage_on_touch.h"
#include "game/characters/abilities/ability_dash.h"
#include "game/characters/abilities/ability_movement.h"
#include "game/characters/abilities/ability_orientation.h"
#include "game/characters/abilities/ability_path_finder.h"
#include "game/characters/abilities/ability_stunned.h"
#include "game/characters/ai/player_ai.h"
#include "game/characters/attacks/attack_action.h"
#include "game/characters/attacks/enemies/action_ninja_wave.h"
#include "game/characters/attacks/enemies/enemy_bullet_actions.h"
#include "game/characters/attacks/enemies/enemy_special_actions.h"
#include "game/characters/attacks/enemies/flower_demon.h"
#include "game/characters/attacks/enemies/hammer_tornado.h"
#include "game/characters/attacks/enemy/action_bandit_swing.h"
#include "game/characters/attacks/player/player_weapon_actions.h"
#include "game/characters/body/character_model.h"
#include "game/characters/body/controller.h"
#include "game/characters/buffs/buff_manager.h"
#include "game/characters/bullets/bullet.h"
#include "game/characters/bullets/bullet_kinds.h"
#include "game/characters/bullets/bullet_manager.h"
#include "game/characters/character_content_rules.h"
#include "game/characters/combat_content_rules.h"
#include "game/characters/core/character.h"
#include "game/characters/tasks/action_tasks.h"

namespace Game {

void RegisterCharacterTypes() {
  using namespace Characters;
  auto& catalogue = Engine::TypeCatalogue::Get();
  // The string is written out separately from the C++ type, so renaming a class does not change
  // the name it is registered under; the two have to be edited together if they are to stay equal.
  catalogue.Register<Character>("Characters::Character");
  catalogue.Register<Controller>("Characters::Controller");
  catalogue.Register<BuffManager>("Characters::BuffManager");
  catalogue.Register<Ability>("Characters::Ability");
  // The second template argument names the base. Ability is registered just above, and a new
  // ability belongs after it if the order of base first is to hold.
  catalogue.Register<AbilityMovement, Ability>("Characters::AbilityMovement");
  catalogue.Register<AbilityOrientation, Ability>("Characters::AbilityOrientation");
  catalogue.Register<AbilityDash, Ability>("Characters::AbilityDash");
  catalogue.Register<AbilityStunned, Ability>("Characters::AbilityStunned");
  catalogue.Register<AbilityPathFinder, Ability>("Characters::AbilityPathFinder");
  catalogue.Register<AttackAction>("Characters::AttackAction");
  // This class is both a derived type and a base: the enemy attacks below name it, which gives
  // chains such as ActionThrowStone, EnemyAttackAction, AttackAction.
  catalogue.Register<EnemyAttackAction, AttackAction>("Characters::EnemyAttackAction");
  catalogue.Register<ActionThrowStone, EnemyAttackAction>("Characters::ActionThrowStone");
  catalogue.Register<ActionWhirlingAxe, EnemyAttackAction>("Characters::ActionWhirlingAxe");
  catalogue.Register<ActionSwingSword, EnemyAttackAction>("Characters::ActionSwingSword");
  catalogue.Register<ActionBlockheadAxe, EnemyAttackAction>("Characters::ActionBlockheadAxe");
  catalogue.Register<ActionBlockheadBow, EnemyAttackAction>("Characters::ActionBlockheadBow");
  catalogue.Register<ActionArcherBow, EnemyAttackAction>("Characters::ActionArcherBow");
  catalogue.Register<ActionArcherExBow, EnemyAttackAction>("Characters::ActionArcherExBow");
  catalogue.Register<ActionVineAttack, EnemyAttackAction>("Characters::ActionVineAttack");
  // Registered directly under AttackAction, so the catalogue is not told of it as an
  // EnemyAttackAction; the same goes for ActionBanditSwing further down.
  catalogue.Register<ActionNinjaWave, AttackAction>("Characters::ActionNinjaWave");
  catalogue.Register<ActionLightningStrike, EnemyAttackAction>("Characters::ActionLightningStrike");
  catalogue.Register<ActionSwoop, EnemyAttackAction>("Characters::ActionSwoop");
  catalogue.Register<ActionWolfKingCall, EnemyAttackAction>("Characters::ActionWolfKingCall");
  catalogue.Register<ActionSpurtAttack, EnemyAttackAction>("Characters::ActionSpurtAttack");
  // No base is given for this type and the next, so their registrations state no link to
  // AttackAction or Ability.
  catalogue.Register<HammerTornado>("Characters::HammerTornado");
  catalogue.Register<FlowerDemon>("Characters::FlowerDemon");
  catalogue.Register<AbilityAim, Ability>("Characters::AbilityAim");
  catalogue.Register<AbilityAttack, Ability>("Characters::AbilityAttack");
  catalogue.Register<AbilityAttackable, Ability>("Characters::AbilityAttackable");
  catalogue.Register<AbilityDamageOnTouch, Ability>("Characters::AbilityDamageOnTouch");
  catalogue.Register<PlayerAI>("Characters::PlayerAI");
  catalogue.Register<ActionPlayerBow, AttackAction>("Characters::ActionPlayerBow");
  catalogue.Register<ActionPlayerBowPowerful, AttackAction>("Characters::ActionPlayerBowPowerful");
  catalogue.Register<ActionPlayerHalberd, AttackAction>("Characters::ActionPlayerHalberd");
  catalogue.Register<ActionPlayerHalberdPowerful, AttackAction>("Characters::ActionPlayerHalberdPowerful");
  catalogue.Register<ActionBanditSwing, AttackAction>("Characters::ActionBanditSwing");
  catalogue.Register<BulletManager>("Characters::BulletManager");
  catalogue.Register<Bullet>("Characters::Bullet");
  catalogue.Register<BulletNormal, Bullet>("Characters::BulletNormal");
  // A chain of three: BulletForestWave names BulletNormal, which names Bullet, so both have to
  // stay above this line to keep bases first.
  catalogue.Register<BulletForestWave, BulletNormal>("Characters::BulletForestWave");
  catalogue.Register<BulletVine, Bullet>("Characters::BulletVine");
  catalogue.Register<BulletWhirlingAxe, Bullet>("Characters::BulletWhirlingAxe");
  catalogue.Register<BulletPoison>("Characters::BulletPoison");
  catalogue.Register<CharacterModel>("Characters::CharacterModel");
  catalogue.Register<CharacterModelEnemy, CharacterModel>("Characters::CharacterModelEnemy");
  catalogue.Register<CharacterModelNpc, CharacterModel>("Characters::CharacterModelNpc");
  catalogue.Register<CharacterModelPlayer, CharacterModel>("Characters::CharacterModelPlayer");

  Tasks::RegisterTaskTypes();

  // A function-local static is initialised the first time control reaches it, so the lambda runs
  // once per process: a second call of RegisterCharacterTypes skips it and does not add the same
  // rules twice. The bool exists only to carry that initialisation, and the cast to void keeps it
  // from counting as unused.
  static const bool rulesAdded = [] {
    AddCharacterContentRules();
    AddCombatContentRules();
    return true;
  }();
  (void)rulesAdded;
}

}  // namespace Game
