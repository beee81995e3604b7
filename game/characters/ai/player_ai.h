#pragma once

#include "framework/core/zorvek_behaviour.h"
#include "framework/services/event_manager.h"
#include "game/characters/core/character_states.h"
#include "game/foundation/tools/state_machine.h"

namespace Characters {

class AbilityAim;
class AbilityAttack;
class Character;

/// The hero's fighting hand: whenever the hero stands still with its aim's target inside bullet range and
/// the cooldown of 1 / attack speed has passed since the last attack began, it attacks. Walking interrupts
/// the attack, and one interrupted before its volley costs no cooldown.
class PlayerAI : public Zorvek::Runtime::Core::ZorvekBehaviour,
                 public Zorvek::Runtime::Managers::IEventObserver<Tools::StateChangeEvent<MovementStates>> {
 public:
  /// Seconds between the starts of two attacks.
  float AttackDuration() const;
  /// Normal or imprisoned, and standing still.
  bool CanAttack() const;
  /// The aim's target is strictly within bullet range of the hero's heart.
  bool HasTarget() const;
  void CallAttack();
  void OnEvent(const Zorvek::Runtime::Managers::EventSender& sender,
               const Tools::StateChangeEvent<MovementStates>& e) override;

  /// Game time at which the last attack began.
  float AttackTime() const { return _attackTime; }

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  Engine::Ref<Character> _character;
  Engine::Ref<AbilityAim> _aimAbility;
  Engine::Ref<AbilityAttack> _attackAbility;
  float _attackTime = 0;
  float _preAttackTime = 0;
};

}  // namespace Characters
