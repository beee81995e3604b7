#include "game/characters/core/player_link.h"

#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/game_entry.h"

namespace Characters {

Models::AttributeValues PlayerLink::BaseAttributes() {
  auto* configs = Managers::GameEntry::Configs();
  return configs ? configs->playerBasicConfig.attributes.Clone() : Models::AttributeValues{};
}

std::string PlayerLink::WornWeaponSkin() { return {}; }

}  // namespace Characters
