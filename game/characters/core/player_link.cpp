/*
 * Reads the hero's attributes and worn weapon from the player's record, and falls back on
 * something else when there is no record: the configured basics for the attributes, the weapon the
 * model is drawn with for the weapon type, an empty string for the skin. Nothing is kept between
 * calls, so a change of equipment shows at the next call.
 */
#include "game/characters/core/player_link.h"

#include "game/characters/body/character_model.h"
#include "game/characters/core/character.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/game_entry.h"
#include "game/progression/player/player_manager.h"

namespace Characters {

Models::AttributeValues PlayerLink::BaseAttributes() {
  if (auto* player = Managers::GameEntry::Player()) return player->GetAttributes();
  // Without a player's record (a scene tried on its own), the hero stands in its configured basics.
  auto* configs = Managers::GameEntry::Configs();
  return configs ? configs->playerBasicConfig.attributes.Clone() : Models::AttributeValues{};
}

std::string PlayerLink::WornWeaponSkin() {
  auto* player = Managers::GameEntry::Player();
  if (!player) return {};
  const auto weapon = player->GetWornEquipment(Models::EquipmentParts::Weapon);
  const auto* proto = weapon ? weapon->Proto() : nullptr;
  return proto && proto->equipment ? proto->equipment->skin : std::string();
}

std::optional<Models::WeaponType> PlayerLink::WornWeaponType(const Character& hero) {
  if (auto* player = Managers::GameEntry::Player()) {
    const auto weapon = player->GetWornEquipment(Models::EquipmentParts::Weapon);
    const auto* proto = weapon ? weapon->Proto() : nullptr;
    // With a record the answer is final here: bare hands give none, even if the model is drawn
    // with a weapon.
    if (!proto || !proto->equipment) return std::nullopt;
    return proto->equipment->weaponType;
  }
  const CharacterModel* model = hero.Model();
  const std::string skin = model ? model->WeaponSkin() : std::string();
  const auto drawn = [&skin](std::string_view type) {
    const std::string prefix = std::string(CharacterModel::kWeaponSkinPrefix) + std::string(type);
    // The slash ends the type's name: after the prefix, "Bow" and "Bow/x" match, "Bowman" does
    // not.
    return skin == prefix || skin.starts_with(prefix + "/");
  };
  if (drawn("Bow")) return Models::WeaponType::Bow;
  if (drawn("Halberd")) return Models::WeaponType::Halberd;
  return std::nullopt;
}

}  // namespace Characters
