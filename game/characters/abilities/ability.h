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

  /// This frame's input, then this frame's work. An ability without one of them keeps the default here,
  /// which only records that it has none: its character then stops calling it. An override never calls
  /// these defaults.
  virtual void HandleInput() { _noInput = true; }
  virtual void ProcessAbility() { _noWork = true; }
  /// The ability has shown that it has no input, or no work, of its own.
  bool HasNoInput() const { return _noInput; }
  bool HasNoWork() const { return _noWork; }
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
  bool _noInput = false;
  bool _noWork = false;
};

}  // namespace Characters
