#pragma once

#include <memory>

namespace Tools {
class CoTask;
}

namespace Characters {

/// What starts and interrupts a character's attacks: the hero's auto-attack and the enemies' attack task.
class IAbilityAttack {
 public:
  virtual ~IAbilityAttack() = default;
  /// The running attack, a new one when none runs, or null when the character may not attack now.
  virtual std::shared_ptr<Tools::CoTask> Attack() = 0;
  /// Stops the running attack; true when its volley had not been loosed yet, so that its cooldown is given
  /// back.
  virtual bool CancelAttack() = 0;
};

}  // namespace Characters
