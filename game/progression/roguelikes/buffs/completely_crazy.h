#pragma once

#include <string>

#include "game/characters/buffs/character_buff.h"
#include "game/foundation/configs/rogue_like_configs.h"

namespace Managers::Roguelikes::Buffs {

/// A blessing of rage: every "LossRatio" of maximum health lost adds "IncreaseRatio" to the attack speed's
/// bonus rate; at full health it adds nothing.
class CompletelyCrazy final : public Characters::CharacterBuff {
 public:
  explicit CompletelyCrazy(const Models::Configs::DataMap& parameters);

  void Update() override;

 private:
  float _increaseRatio = 0;
  float _lossRatio = 0;
  std::string _guid;
};

}  // namespace Managers::Roguelikes::Buffs
