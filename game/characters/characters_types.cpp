#include "game/characters/characters_types.h"

#include "engine/content/type_catalogue.h"
#include "game/characters/abilities/ability.h"
#include "game/characters/abilities/ability_dash.h"
#include "game/characters/abilities/ability_movement.h"
#include "game/characters/abilities/ability_orientation.h"
#include "game/characters/abilities/ability_path_finder.h"
#include "game/characters/abilities/ability_stunned.h"
#include "game/characters/attacks/attack_action.h"
#include "game/characters/body/character_model.h"
#include "game/characters/body/controller.h"
#include "game/characters/buffs/buff_manager.h"
#include "game/characters/bullets/bullet.h"
#include "game/characters/bullets/bullet_kinds.h"
#include "game/characters/bullets/bullet_manager.h"
#include "game/characters/character_content_rules.h"
#include "game/characters/core/character.h"

namespace Game {

void RegisterCharacterTypes() {
  using namespace Characters;
  auto& catalogue = Engine::TypeCatalogue::Get();
  catalogue.Register<Character>("Characters::Character");
  catalogue.Register<Controller>("Characters::Controller");
  catalogue.Register<BuffManager>("Characters::BuffManager");
  catalogue.Register<Ability>("Characters::Ability");
  catalogue.Register<AbilityMovement, Ability>("Characters::AbilityMovement");
  catalogue.Register<AbilityOrientation, Ability>("Characters::AbilityOrientation");
  catalogue.Register<AbilityDash, Ability>("Characters::AbilityDash");
  catalogue.Register<AbilityStunned, Ability>("Characters::AbilityStunned");
  catalogue.Register<AbilityPathFinder, Ability>("Characters::AbilityPathFinder");
  catalogue.Register<AttackAction>("Characters::AttackAction");
  catalogue.Register<BulletManager>("Characters::BulletManager");
  catalogue.Register<Bullet>("Characters::Bullet");
  catalogue.Register<BulletNormal, Bullet>("Characters::BulletNormal");
  catalogue.Register<BulletForestWave, BulletNormal>("Characters::BulletForestWave");
  catalogue.Register<BulletVine, Bullet>("Characters::BulletVine");
  catalogue.Register<BulletWhirlingAxe, Bullet>("Characters::BulletWhirlingAxe");
  catalogue.Register<BulletPoison>("Characters::BulletPoison");
  catalogue.Register<CharacterModel>("Characters::CharacterModel");
  catalogue.Register<CharacterModelEnemy, CharacterModel>("Characters::CharacterModelEnemy");
  catalogue.Register<CharacterModelNpc, CharacterModel>("Characters::CharacterModelNpc");
  catalogue.Register<CharacterModelPlayer, CharacterModel>("Characters::CharacterModelPlayer");

  static const bool rulesAdded = [] {
    AddCharacterContentRules();
    return true;
  }();
  (void)rulesAdded;
}

}  // namespace Game
