#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/content/fields.h"
#include "engine/routines/routine.h"
#include "framework/core/zorvek_behaviour.h"
#include "framework/services/event_manager.h"
#include "game/characters/attributes/character_attributes.h"
#include "game/characters/combat/i_attack_target.h"
#include "game/characters/core/character_states.h"
#include "game/foundation/configs/character_configs.h"
#include "game/foundation/tools/state_machine.h"
#include "game/progression/player/player_events.h"
#include "game/views/hud/i_health.h"

namespace Engine {
class BehaviourRunner;
}

namespace Characters {

class Ability;
class AttackAction;
class BuffManager;
class CharacterModel;
class Controller;

/// The root of every actor in a scene, the hero, an enemy or a townsperson: it loads the base attributes by
/// kind and difficulty, keeps the movement and condition states, runs the abilities each frame, and carries
/// out death and revival. The rest of the game sees it as a health source and an aim target.
class Character
    : public Zorvek::Runtime::Core::ZorvekBehaviour,
      public Components::IHealth,
      public IAttackTarget,
      public Zorvek::Runtime::Managers::IEventObserver<Tools::StateChangeEvent<MovementStates>>,
      public Zorvek::Runtime::Managers::IEventObserver<Tools::StateChangeEvent<Conditions>>,
      public Zorvek::Runtime::Managers::IEventObserver<Managers::Player::Events::WornEquipmentsChangedEventArgs>,
      public Zorvek::Runtime::Managers::IEventObserver<Managers::Player::Events::EquipmentUpgradedEventArgs> {
 public:
  using Types = CharacterTypes;
  using MovementStates = Characters::MovementStates;
  using Conditions = Characters::Conditions;
  using FacingDirections = Characters::FacingDirections;
  using EventSender = Zorvek::Runtime::Managers::EventSender;

  /// The seconds of invincibility a revival gives.
  static constexpr float kReviveInvincibleSeconds = 3;

  static void Describe(Engine::Fields<Character>& fields);

  Character();
  ~Character() override;

  Types Type() const { return type; }
  /// The enemy's or NPC's configuration id; 0 for the hero.
  int Id() const { return type == Types::Player ? 0 : id; }
  int Difficulty() const { return difficulty; }
  /// The enemy's rank from its configuration; Normal for anyone else and for a missing entry.
  Models::Configs::EnemyType EnemyType() const;

  CharacterModel* Model() const { return _model.TryGet(); }
  CharacterAttributes& Attributes() const { return *_attributes; }
  const std::shared_ptr<CharacterAttributes>& SharedAttributes() const { return _attributes; }
  Tools::StateMachine<MovementStates>* MovementState() const { return _movementState ? &*_movementState : nullptr; }
  Tools::StateMachine<Conditions>* ConditionState() const { return _conditionState ? &*_conditionState : nullptr; }
  MovementStates CurrentMovement() const { return _movementState ? _movementState->Current() : MovementStates::Idle; }
  Conditions CurrentCondition() const { return _conditionState ? _conditionState->Current() : Conditions::Normal; }
  const std::vector<Engine::Ref<Ability>>& Abilities() const { return _abilities; }
  BuffManager* Buffs() const { return _buffs.TryGet(); }
  Characters::Controller* Controller() const { return _controller.TryGet(); }
  const std::vector<Engine::Ref<AttackAction>>& AttackActions() const { return _attackActions; }
  bool IsCalled() const { return _isCalled; }
  void SetIsCalled(bool called) { _isCalled = called; }
  glm::vec3 BornPosition() const { return _bornPosition; }
  int SwarmId() const { return _swarmId; }
  void SetSwarmId(int swarmId) { _swarmId = swarmId; }

  // IHealth.
  float CurrentHealth() const override { return _attributes ? _attributes->Health() : 0; }
  float MaximumHealth() const override { return _attributes ? _attributes->MaxHealth().Float() : 0; }
  // IAttackTarget.
  Engine::Ref<Engine::Entity> Obj() const override;
  bool IsInvalid() const override;
  glm::vec3 Position() const override;

  /// Heals and always shows the asked amount as a recovery number; returns the health gained.
  float RestoreHealth(float value, bool percent);
  float DeductHealth(float value, bool percent, bool noDie);
  /// Loads the base attributes again (by kind), heals fully and announces it.
  void UpdateBasicAttributes();
  void UpdateDifficulty(int diff);
  void EnableAI(bool enable);
  /// An enemy tells the level that it fights the hero, or that it stopped; nothing for anyone else.
  void BecomeFightStatus();
  void StopFightStatus();
  bool AIEnabled() const { return _behaviourStatus; }

  template <typename T>
  T* FindAbility() const {
    for (const auto& ability : _abilities) {
      if (auto* match = dynamic_cast<T*>(ability.TryGet())) return match;
    }
    return nullptr;
  }
  template <typename T>
  T* FindAttackAction() const {
    for (const auto& action : _attackActions) {
      if (auto* match = dynamic_cast<T*>(action.TryGet())) return match;
    }
    return nullptr;
  }

  // The death flow.
  void ProcessDead();
  void OnCharacterDead();
  Engine::Routine DeathAnimation();

  void OnEvent(const EventSender& sender, const Tools::StateChangeEvent<MovementStates>& e) override;
  void OnEvent(const EventSender& sender, const Tools::StateChangeEvent<Conditions>& e) override;
  void OnEvent(const EventSender& sender, const Managers::Player::Events::WornEquipmentsChangedEventArgs& e) override;
  void OnEvent(const EventSender& sender, const Managers::Player::Events::EquipmentUpgradedEventArgs& e) override;

  // Authored.
  Types type = Types::Enemy;
  int id = 0;
  int difficulty = 1;

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  /// The base attributes of the kind: config × difficulty, the hero's with the worn equipment, none for NPCs.
  bool LoadBasicValues(Models::AttributeValues& values) const;
  void CollectAbilities();
  void ProcessAbilities();
  void OnHealthChanged(float current, float max);
  void OnDeathEvent();
  void OnReviveEvent();

  std::shared_ptr<CharacterAttributes> _attributes;
  Engine::Ref<CharacterModel> _model;
  Engine::Ref<BuffManager> _buffs;
  Engine::Ref<Characters::Controller> _controller;
  Engine::Ref<Engine::BehaviourRunner> _behaviorTree;
  std::vector<Engine::Ref<Ability>> _abilities;
  // Bit i: the i-th ability has shown that it has no input (no work) each frame; its character passes it by
  // without touching it. Abilities past the 64th are always called.
  std::uint64_t _abilitiesWithoutInput = 0;
  std::uint64_t _abilitiesWithoutWork = 0;
  std::vector<Engine::Ref<AttackAction>> _attackActions;
  // Kept inside the character, made when it wakes: every ability reads them several times a frame.
  mutable std::optional<Tools::StateMachine<MovementStates>> _movementState;
  mutable std::optional<Tools::StateMachine<Conditions>> _conditionState;
  Engine::RoutineHandle _deathRoutine;
  glm::vec3 _bornPosition{0.0f};
  bool _behaviourStatus = false;
  bool _isCalled = false;
  int _swarmId = 0;
};

}  // namespace Characters
