#pragma once

#include <vector>

#include "game/characters/attacks/attack_action.h"

namespace Characters {

/// A hill bandit's halberd swing: the halberd turned to the aim, the rig's blow at its own pace, and at its
/// "Attack" event a short strike flies off the blade (the base volleys).
class ActionBanditSwing final : public AttackAction {
 public:
  static constexpr const char* kSwing = "main/0/attack";
  std::vector<Phase> GetWholeActions() override;

 private:
  Engine::Routine Swing();
};

}  // namespace Characters
