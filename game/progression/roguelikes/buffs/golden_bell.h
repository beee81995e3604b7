#pragma once

#include <string>

#include "game/characters/buffs/character_buff.h"
#include "game/foundation/configs/rogue_like_configs.h"

namespace Managers::Roguelikes::Buffs {

/// A blessing: after every "Interval" seconds without invincibility the hero is invincible for about
/// "Duration" seconds, under a golden bell.
class GoldenBell final : public Characters::CharacterBuff {
 public:
  explicit GoldenBell(const Models::Configs::DataMap& parameters);

  void Update() override;

 private:
  void RefreshEffect(Characters::Character& owner);

  float _interval = 0;
  float _duration = 0;
  std::string _guid;
  float _tmpDuration = 0;
  float _tmpInterval = 0;
};

}  // namespace Managers::Roguelikes::Buffs
