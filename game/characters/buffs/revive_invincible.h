#pragma once

#include <string>

#include "game/characters/buffs/character_buff.h"

namespace Characters {

/// The short invincibility after a revival: one named share of Invincible while it lasts, taken away
/// exactly when it is over.
class ReviveInvincible final : public CharacterBuff {
 public:
  explicit ReviveInvincible(float duration);

  void Update() override;
  float Duration() const { return _duration; }
  float LastedTime() const { return _lastedTime; }

 private:
  void RefreshEffect(Character& owner);

  std::string _uniqueId;
  float _duration = 0;
  float _lastedTime = 0;
};

}  // namespace Characters
