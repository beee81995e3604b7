#include "game/characters/characters_types.h"

#include "engine/content/type_catalogue.h"
#include "game/characters/abilities/ability.h"
#include "game/characters/attacks/attack_action.h"
#include "game/characters/body/character_model.h"
#include "game/characters/body/controller.h"
#include "game/characters/buffs/buff_manager.h"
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
  catalogue.Register<AttackAction>("Characters::AttackAction");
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
