#pragma once

#include <vector>

#include "engine/content/fields.h"
#include "framework/core/zorvek_behaviour.h"
#include "game/characters/core/character_states.h"

namespace Characters {

class Character;
class Controller;

/// The base of what a character can do (walk, face, aim, attack, be hit, dash): its character runs it each
/// frame, first every ability's input, then every ability's work, once it has started.
class Ability : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  static void Describe(Engine::Fields<Ability>& fields);

  /// Never while the owner is dead; otherwise by the blocking movement states when there are any, else by
  /// the blocking conditions when there are any, else by the flag.
  bool Permitted() const;
  void SetPermitted(bool value) { permitted = value; }
  bool Initialized() const { return _initialized; }
  Character* Owner() const { return _owner.TryGet(); }
  Controller* Ctrl() const;

  virtual void HandleInput() {}
  virtual void ProcessAbility() {}
  /// Called for every ability of a character that dies.
  virtual void ResetAbility() {}

  bool permitted = true;
  std::vector<MovementStates> blockingMovementStates;
  std::vector<Conditions> blockingConditions;

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  Engine::Ref<Character> _owner;
  bool _initialized = false;
};

}  // namespace Characters
