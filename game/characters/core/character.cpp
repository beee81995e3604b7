/*
 * Carries an actor from waking to its end. OnWake gathers the parts on the entity, builds the two
 * state machines and loads the attributes; after that each update runs the abilities and keeps the
 * behaviour tree going. Death travels as a chain: the attributes' death event sets the condition
 * to Dead, that change comes back through OnEvent to ProcessDead, and OnCharacterDead then either
 * revives the character or announces the death. A revival sets the condition to Normal, which
 * opens the way back for the model, the controller and an enemy's behaviour.
 */
#include "game/characters/core/character.h"

#include <cmath>

#include "engine/behaviour/behaviour_runner.h"
#include "framework/core/z_log.h"
#include "game/characters/abilities/ability.h"
#include "game/characters/attacks/attack_action.h"
#include "game/characters/body/character_model.h"
#include "game/characters/body/controller.h"
#include "game/characters/buffs/buff_manager.h"
#include "game/characters/buffs/revive_invincible.h"
#include "game/characters/core/player_link.h"
#include "game/foundation/configs/configs_manager.h"
#include "game/foundation/events/event_extensions.h"
#include "game/foundation/game_entry.h"
#include "game/foundation/gui/gui_manager.h"
#include "game/progression/games/death_event_args.h"
#include "game/progression/levels/enemy_status_manager.h"
#include "game/progression/levels/swarm.h"
#include "game/views/dialogs/game_over_dialog.h"
#include "game/views/hud/hp_bar.h"

namespace Characters {

using Managers::Event::EventExtensions;
using Zorvek::Runtime::Core::ZLog;
using Zorvek::Runtime::Managers::TriggerMode;
namespace PlayerEvents = Managers::Player::Events;

void Character::Describe(Engine::Fields<Character>& fields) {
  fields.Add("type", &Character::type);
  fields.Add("id", &Character::id);
  fields.Add("difficulty", &Character::difficulty);
}

// Made here and not on waking, so the attributes exist for callers that ask before OnWake.
// Ownership is shared: whoever copies the pointer from SharedAttributes can keep reading them
// after the character is gone.
Character::Character() : _attributes(std::make_shared<CharacterAttributes>()) {}

Character::~Character() = default;

Models::Configs::EnemyType Character::EnemyType() const {
  if (type != Types::Enemy) return Models::Configs::EnemyType::Normal;
  auto* configs = Managers::GameEntry::Configs();
  const auto* enemy = configs ? configs->enemyConfigs.Get(id) : nullptr;
  return enemy ? enemy->type : Models::Configs::EnemyType::Normal;
}

Engine::Ref<Engine::Entity> Character::Obj() const {
  if (IsDestroyed()) return {};
  return Engine::Ref<Engine::Entity>(&GetEntity());
}

bool Character::IsInvalid() const {
  if (IsDestroyed()) return true;
  if (CurrentCondition() != Conditions::Normal) return true;
  const Characters::Controller* controller = Controller();
  return controller && !controller->Selectable();
}

glm::vec3 Character::Position() const {
  // The origin stands for no position, so ask IsInvalid first, as AttackHelper::FindTarget does.
  if (IsDestroyed()) return glm::vec3(0.0f);
  if (const CharacterModel* model = Model()) {
    if (const Engine::Entity* heart = model->Heart()) return heart->Position();
  }
  return GetEntity().Position();
}

void Character::OnWake() {
  _model = GetEntity().GetComponentInChildren<CharacterModel>(true);
  _buffs = GetEntity().GetComponentInChildren<BuffManager>(true);
  _controller = GetComponent<Characters::Controller>();
  CollectAbilities();
  const Engine::Ref<Engine::Entity> self(&GetEntity());
  _movementState.emplace(self, MovementStates::Idle, true);
  _conditionState.emplace(self, Conditions::Normal, true);
  // The character hears its own machines through their callbacks, just before the bus tells everyone
  // else: a crowd of characters each listening on the bus would hear every other one's changes too, and a
  // frame in which 150 of them change state would make 22,500 calls that all filter themselves out.
  // As a subscriber would, it hears them only while it is enabled.
  _movementState->SetOnStateChange([this] {
    if (IsActiveAndEnabled()) OnEvent(EventSender(this), Tools::StateChangeEvent<MovementStates>(*_movementState));
  });
  _conditionState->SetOnStateChange([this] {
    if (IsActiveAndEnabled()) OnEvent(EventSender(this), Tools::StateChangeEvent<Conditions>(*_conditionState));
  });
  // Added before the first load so that health changes made by it can be heard. OnDisable does not
  // remove it, unlike the death and revival listeners.
  _attributes->OnHealthChangedEvent.Add(*this, [this](float current, float max) { OnHealthChanged(current, max); });
  // Reads type, id and difficulty as they are now; a later change of difficulty has to go through
  // UpdateDifficulty to reach the attributes.
  UpdateBasicAttributes();
  _behaviorTree = GetComponent<Engine::BehaviourRunner>();
  _bornPosition = GetEntity().Position();
}

void Character::OnEnable() {
  if (EventExtensions::FindBus()) {
    EventExtensions::Subscribe<PlayerEvents::WornEquipmentsChangedEventArgs>(*this);
    EventExtensions::Subscribe<PlayerEvents::EquipmentUpgradedEventArgs>(*this);
  }
  // Held only while enabled, so a disabled character does not enter Dead through this event.
  _attributes->OnDeathEvent.Add(*this, [this] { OnDeathEvent(); });
  _attributes->OnReviveEvent.Add(*this, [this] { OnReviveEvent(); });
}

void Character::OnDisable() {
  // A culled, disabled or destroyed enemy no longer fights the hero.
  Managers::Levels::EnemyStatusManager::StopFighting(this);
  EventExtensions::Unsubscribe<PlayerEvents::WornEquipmentsChangedEventArgs>(*this);
  EventExtensions::Unsubscribe<PlayerEvents::EquipmentUpgradedEventArgs>(*this);
  _attributes->OnDeathEvent.Remove(*this);
  _attributes->OnReviveEvent.Remove(*this);
}

void Character::OnDestroy() {
  // The group an enemy belongs to learns when its last enemy is gone.
  if (Engine::Entity* parent = GetEntity().Parent()) {
    if (auto* swarm = parent->GetComponentInParent<Components::Swarm>(true)) swarm->OnChildDestroy();
  }
}

void Character::OnStart() {
  // Abilities added after the character woke (by code, not by a template) take part too.
  CollectAbilities();
  EnableAI(true);
  for (AttackAction* action : GetEntity().GetComponentsInChildren<AttackAction>()) _attackActions.emplace_back(action);
}

void Character::OnUpdate() {
  ProcessAbilities();
  // _behaviourStatus is what EnableAI last asked for. A tree that stopped by itself is started
  // again, while one switched off by EnableAI(false), as on death, stays off.
  if (Engine::BehaviourRunner* tree = _behaviorTree.TryGet(); _behaviourStatus && tree && !tree->IsRunning()) {
    ZLog::Info("[fix] enable behavior tree");
    tree->EnableTree();
  }
}

void Character::CollectAbilities() {
  _abilities.clear();
  for (Ability* ability : GetEntity().GetComponents<Ability>()) _abilities.emplace_back(ability);
  // The bits stand for positions in the list, so a refilled list needs them cleared, or a new
  // ability could inherit the mark of the one that held its place.
  _abilitiesWithoutInput = 0;
  _abilitiesWithoutWork = 0;
}

void Character::ProcessAbilities() {
  // The list is walked in place: it is only filled when the character wakes and starts, never from an
  // ability's work, and a destroyed ability stays in memory (its reference alive) until the frame's end.
  const std::size_t count = _abilities.size();
  // Input is handled for the whole list before any ability does its work, so the work does not
  // depend on the order in which the abilities were collected to see this frame's input.
  for (std::size_t i = 0; i < count; ++i) {
    // Shifting a 64-bit value by 64 or more is undefined, hence the 0: index 3 gives 8, index 70
    // gives 0, which neither matches nor sets a mark.
    const std::uint64_t bit = i < 64 ? std::uint64_t{1} << i : 0;
    if (_abilitiesWithoutInput & bit) continue;
    if (Ability* ability = _abilities[i].TryGet(); ability && ability->Enabled() && ability->Initialized()) {
      ability->HandleInput();
      // The mark stays until CollectAbilities. A disabled or uninitialised ability does not get
      // this far, so it is not marked and joins in once it is ready.
      if (ability->HasNoInput()) _abilitiesWithoutInput |= bit;
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t bit = i < 64 ? std::uint64_t{1} << i : 0;
    if (_abilitiesWithoutWork & bit) continue;
    if (Ability* ability = _abilities[i].TryGet(); ability && ability->Enabled() && ability->Initialized()) {
      ability->ProcessAbility();
      if (ability->HasNoWork()) _abilitiesWithoutWork |= bit;
    }
  }
}

bool Character::LoadBasicValues(Models::AttributeValues& values) const {
  auto* configs = Managers::GameEntry::Configs();
  switch (type) {
    case Types::Enemy: {
      const auto* enemy = configs ? configs->enemyConfigs.Get(id) : nullptr;
      if (!enemy) {
        ZLog::WarningFormat("Enemy config not found: {0}, {1}", id, GetEntity().Name());
        return false;
      }
      // Scaling writes to a clone, so the configuration keeps its own numbers and repeated loads
      // do not multiply on top of each other.
      values = enemy->attributes.Clone();
      const auto* gradient = configs->difficultyGradientConfigs.Get(difficulty);
      // A difficulty without an entry leaves the values unscaled and still counts as loaded.
      if (!gradient) return true;
      for (auto it = values.begin(); it != values.end(); ++it) {
        const auto factor = gradient->factors.find(it->first);
        // With mult 1.5 and add 20, a base of 100 becomes 170; attributes without a factor keep
        // their base value.
        if (factor != gradient->factors.end()) it.value() = it->second * factor->second.mult + factor->second.add;
      }
      return true;
    }
    case Types::Player:
      values = PlayerLink::BaseAttributes();
      return true;
    case Types::Npc:
      return false;
  }
  return false;
}

void Character::UpdateBasicAttributes() {
  Models::AttributeValues values;
  // On failure, which covers every NPC, the old attributes stay and nothing is announced.
  if (!LoadBasicValues(values)) return;
  for (const auto& [attribute, value] : values) {
    // One fixed key: loading again replaces the earlier base value instead of adding to it.
    _attributes->Get(attribute).BasicMap.AddOrUpdateValue(AttributeValue::kBasicKey, value);
  }
  _attributes->InitVariables();
  if (auto* bus = EventExtensions::FindBus()) {
    bus->Trigger<PlayerEvents::AttrsChangedEventArgs>(Engine::Ref<Engine::Object>(this), {}, TriggerMode::RightNow);
  }
}

void Character::UpdateDifficulty(int diff) {
  difficulty = diff;
  UpdateBasicAttributes();
}

void Character::EnableAI(bool enable) {
  if (IsDestroyed()) return;
  _behaviourStatus = enable;
  Engine::BehaviourRunner* tree = _behaviorTree.TryGet();
  if (!tree) return;
  if (enable) {
    tree->EnableTree();
  } else {
    tree->DisableTree();
  }
}

void Character::BecomeFightStatus() {
  if (type == Types::Enemy) Managers::Levels::EnemyStatusManager::BecomeFighting(this);
}

void Character::StopFightStatus() {
  if (type == Types::Enemy) Managers::Levels::EnemyStatusManager::StopFighting(this);
}

float Character::RestoreHealth(float value, bool percent) {
  const float gained = _attributes->RestoreHealth(value, percent);
  // The number shows what was asked (cut to a whole number), not what fitted under the maximum.
  if (auto* gui = Managers::GUIManager::Current().TryGet(); gui && !IsDestroyed()) {
    // With percent set, value is a fraction: 0.25 of a maximum of 200 asks for 50, and 50 is shown
    // even if only 10 were missing.
    const float asked = percent ? value * _attributes->MaxHealth().Float() : value;
    // Converting a float outside int's range is undefined. The constant rounds to 2147483648 as a
    // float, so the comparison must be strict.
    if (std::isfinite(asked) && std::abs(asked) < 2147483647.0f)
      gui->ShowRecover(GetEntity().Position(), static_cast<int>(asked));
  }
  return gained;
}

float Character::DeductHealth(float value, bool percent, bool noDie) {
  return _attributes->DeductHealth(value, percent, noDie);
}

void Character::OnHealthChanged(float, float) {
  // The bar over the character follows every change.
  if (auto* bar = GetEntity().GetComponentInChildren<Components::HpBar>(true)) bar->Refresh();
}

void Character::OnDeathEvent() {
  if (_conditionState) _conditionState->ChangeState(Conditions::Dead);
}

void Character::OnEvent(const EventSender&, const Tools::StateChangeEvent<MovementStates>& e) {
  if (e.Target.Raw() != &GetEntity()) return;
  // Movement changes do not reach a dead character's model, where they could replace the death
  // animation.
  if (CurrentCondition() == Conditions::Dead) return;
  if (CharacterModel* model = Model()) model->UpdateMovementState(e.CurrentState);
}

void Character::OnEvent(const EventSender&, const Tools::StateChangeEvent<Conditions>& e) {
  if (e.Target.Raw() != &GetEntity()) return;
  switch (e.CurrentState) {
    case Conditions::Normal:
      if (Characters::Controller* controller = Controller()) controller->SetSelectable(true);
      break;
    case Conditions::Dead:
      ProcessDead();
      break;
    default:
      break;
  }
}

void Character::OnEvent(const EventSender&, const PlayerEvents::WornEquipmentsChangedEventArgs&) {
  if (type == Types::Player) UpdateBasicAttributes();
}

void Character::OnEvent(const EventSender&, const PlayerEvents::EquipmentUpgradedEventArgs&) {
  if (type == Types::Player) UpdateBasicAttributes();
}

void Character::ProcessDead() {
  EnableAI(false);
  // Walks a copy, so a reset that changes _abilities cannot invalidate the loop.
  for (const auto& ref : std::vector(_abilities)) {
    if (Ability* ability = ref.TryGet()) ability->ResetAbility();
  }
  if (type == Types::Enemy) {
    // Has to precede OnCharacterDead: a revival there makes the enemy selectable again through the
    // Normal condition, and setting false afterwards would undo it.
    if (Characters::Controller* controller = Controller()) controller->SetSelectable(false);
    OnCharacterDead();
    return;
  }
  _deathRoutine = StartRoutine(DeathAnimation());
}

Engine::Routine Character::DeathAnimation() {
  CharacterModel* model = Model();
  if (model && !model->DeathAnim().empty()) {
    // A model left slowed or frozen could stretch the wait below or keep it from ending.
    model->UpdateTimeScale(1);
    co_await model->WaitAnimation(model->DeathAnim());
  }
  OnCharacterDead();
}

void Character::OnCharacterDead() {
  // Returns before the event, so a death that is undone is not announced.
  if (_attributes->NumOfRevive().Int() > 0) {
    _attributes->Revive();
    return;
  }
  if (auto* bus = EventExtensions::FindBus()) {
    // Sent while the character still exists, before an enemy is destroyed, as the arguments are
    // built from it.
    bus->Trigger<Managers::Games::Events::DeathEventArgs>(
        Engine::Ref<Engine::Object>(this), Managers::Games::Events::DeathEventArgs(*this), TriggerMode::RightNow);
  }
  if (type == Types::Enemy) {
    GetEntity().Destroy();
  } else if (type == Types::Player) {
    // Only the hero's death ends the run: a townsperson who falls (nothing fights them yet) lies where they
    // fell.
    Components::GameOverDialog::Open();
  }
}

void Character::OnReviveEvent() {
  // Normal comes before the movement update, because OnEvent drops movement changes while the
  // condition is Dead and the model would not hear of Idle.
  if (_conditionState) _conditionState->ChangeState(Conditions::Normal);
  if (_movementState) {
    if (_movementState->Current() == MovementStates::Idle) {
      // A machine already at Idle has no change to make, so Notify announces the state again for
      // the model.
      _movementState->Notify();
    } else {
      _movementState->ChangeState(MovementStates::Idle);
    }
  }
  if (BuffManager* buffs = Buffs()) buffs->AddBuff(std::make_shared<ReviveInvincible>(kReviveInvincibleSeconds));
  // A revived enemy fights on: its behaviour, switched off by the death, comes back with it.
  if (type == Types::Enemy) EnableAI(true);
}

}  // namespace Characters
