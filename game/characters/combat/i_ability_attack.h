#pragma once

#include <memory>

namespace Tools {
class CoTask;
}

namespace Characters {

<<<<<<< HEAD
/// What starts and interrupts a character's attacks: the hero's auto-attack and the enemies' attack task.
class IAbilityAttack {
 public:
  virtual ~IAbilityAttack() = default;
  /// The running attack, a new one when none runs, or null when the character may not attack now.
  virtual std::shared_ptr<Tools::CoTask> Attack() = 0;
  /// Stops the running attack; true when its volley had not been loosed yet, so that its cooldown is given
  /// back.
=======
/// What starts and stops a character's attacks: the attack ability, or the hammer man's tornado. The hero's
/// auto-attack and the enemies' attack task drive exactly one of them per character.
class IAbilityAttack {
 public:
  virtual ~IAbilityAttack() = default;
  /// The attack's task, running or just started; null when no attack can start.
  virtual std::shared_ptr<Tools::CoTask> Attack() = 0;
  /// Stops a running attack; true when one was running and its blow had not been released yet.
>>>>>>> main
  virtual bool CancelAttack() = 0;
};

}  // namespace Characters
