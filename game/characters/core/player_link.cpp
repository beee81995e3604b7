#include "game/characters/core/player_link.h"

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

}  // namespace Characters
