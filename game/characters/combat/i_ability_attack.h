#pragma once

#include <memory>

namespace Tools {
class CoTask;
}

namespace Characters {

/// What starts and stops a character's attacks: the attack ability, or the hammer man's tornado. The hero's
/// auto-attack and the enemies' attack task drive exactly one of them per character.
class IAbilityAttack {
 public:
  virtual ~IAbilityAttack() = default;
  /// The attack's task, running or just started; null when no attack can start.
  virtual std::shared_ptr<Tools::CoTask> Attack() = 0;
  /// Stops a running attack; true when one was running and its blow had not been released yet.
  virtual bool CancelAttack() = 0;
};

}  // namespace Characters
