/*
 * Carries out the enemies' actions in their behaviour trees: attacking, waiting, chasing,
 * wandering, going home, and the routines of ninjas and bosses. The tasks that walk by the path
 * finder do not move the enemy themselves; they give it an entity to head for, the hero or the
 * task's own marker, and clear it in OnEnd so that an interrupted task leaves no destination
 * behind. RandomMoveNoNav steers AbilityMovement directly instead. The ninja and boss tasks only
 * supply a routine, which CoAction runs and cancels.
 */
#include "game/characters/tasks/action_tasks.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "framework/core/z_log.h"
#include "game/characters/abilities/ability_movement.h"
#include "game/characters/abilities/ability_path_finder.h"
#include "game/characters/attacks/enemies/action_ninja_wave.h"
#include "game/characters/attacks/enemies/flower_demon.h"
#include "game/characters/body/controller.h"
#include "game/characters/combat/i_ability_attack.h"
#include "game/characters/combat/i_boss.h"
#include "game/characters/combat/i_clean_effect.h"
#include "game/characters/core/character.h"
#include "game/foundation/tools/co_task.h"
#include "game/foundation/tools/navigation_helper.h"

namespace Characters::Tasks {

using Engine::TaskStatus;
using Zorvek::Runtime::Core::ZLog;

namespace {

// Tests each component with dynamic_cast, because the interfaces are asked for across the
// component hierarchy. The order of the entity's components is kept, so callers that take front()
// get the first match. The pointers are raw; callers that keep one store it in a Ref.
template <typename Interface>
std::vector<Engine::Component*> ComponentsWith(const Engine::Entity& entity) {
  std::vector<Engine::Component*> found;
  for (Engine::Component* component : entity.Components()) {
    if (dynamic_cast<Interface*>(component)) found.push_back(component);
  }
  return found;
}

double Now(const Engine::BehaviourTask& task) { return task.GetWorld().Time().Time(); }

}  // namespace

// Attack.

IAbilityAttack* Attack::Ability() const { return dynamic_cast<IAbilityAttack*>(_ability.TryGet()); }

// The component found is kept for later runs, and the search is repeated only while the Ref is
// empty. Several attack components are logged as an error, but the first one is still used.
void Attack::OnStart() {
  if (_ability) return;
  const auto abilities = ComponentsWith<IAbilityAttack>(GetEntity());
  if (abilities.empty()) {
    ZLog::Error("Attack: No attack ability found!");
    return;
  }
  _ability = abilities.front();
  if (abilities.size() > 1) ZLog::Error("[" + GetEntity().Name() + "] Attack: found attack ability more than one!");
}

TaskStatus Attack::OnUpdate() {
  IAbilityAttack* ability = Ability();
  if (!ability) return TaskStatus::Failure;
  // The first tick starts the attack and later ticks only poll it. A null task from Attack() means
  // that none began, and fails the task at once.
  if (!_task) {
    _task = ability->Attack();
    if (!_task) return TaskStatus::Failure;
  }
  return _task->IsDone() ? TaskStatus::Success : TaskStatus::Running;
}

void Attack::OnEnd() {
  // How the task ended is not checked, so CancelAttack has to bear being called after a finished
  // attack too. Dropping _task afterwards is what lets the next run start a new attack.
  if (IAbilityAttack* ability = Ability()) ability->CancelAttack();
  _task.reset();
}

// WaitAttackDuration.

void WaitAttackDuration::OnStart() {
  _timer = 0;
  const Character* character = GetCharacter();
  // An attack speed of 2 gives a wait of 0.5 s. Without a character the wait is 0 and the first
  // tick succeeds.
  _duration = character ? 1 / character->Attributes().AttackSpeed().Float() : 0;
}

TaskStatus WaitAttackDuration::OnUpdate() {
  _timer += DeltaTime();
  return _timer >= _duration ? TaskStatus::Success : TaskStatus::Running;
}

// TrackTarget.

void TrackTarget::OnStart() {
  Character* player = Player();
  if (AbilityPathFinder* pathfinder = GetPathfinder())
    pathfinder->SetNewDestination(player ? &player->GetEntity() : nullptr);
}

void TrackTarget::OnEnd() {
  if (AbilityPathFinder* pathfinder = GetPathfinder()) pathfinder->SetNewDestination(nullptr);
}

// GoHome.

void GoHome::OnStart() {
  Character* character = GetCharacter();
  if (!character) return;
  Engine::Entity& marker = _marker.PlaceAt(GetWorld(), character->BornPosition());
  if (AbilityPathFinder* pathfinder = GetPathfinder()) pathfinder->SetNewDestination(&marker);
  // The speed change outlives this call; OnEnd takes it back with ModifySpeed(0).
  if (auto* movement = character->FindAbility<AbilityMovement>()) movement->ModifySpeed(kSpeed);
  // The flag records that the search was made, not that it succeeded, so an enemy without an
  // ICleanEffect is not searched again on each retreat.
  if (!_cleanEffectLooked) {
    _cleanEffectLooked = true;
    const auto cleaners = ComponentsWith<ICleanEffect>(GetEntity());
    if (!cleaners.empty()) _cleanEffect = cleaners.front();
  }
  if (auto* cleaner = dynamic_cast<ICleanEffect*>(_cleanEffect.TryGet())) cleaner->CleanEffect();
  character->StopFightStatus();
  _healed = false;
}

TaskStatus GoHome::OnUpdate() {
  Character* character = GetCharacter();
  if (!character) return TaskStatus::Failure;
  const double now = Now(*this);
  // OnStart clears _healed, so the first tick heals at once whatever _lastHealAt holds from an
  // earlier retreat. After a heal at 10.0 s the next comes on the first tick later than 11.0 s.
  if (!_healed || now - _lastHealAt > kHealInterval) {
    _healed = true;
    _lastHealAt = now;
    character->RestoreHealth(kHealRatio, true);
  }
  AbilityPathFinder* pathfinder = GetPathfinder();
  // This comes after the healing, so an enemy that is already home still gets one heal. Without a
  // path finder the walk counts as done, which keeps the tree from waiting for an arrival that
  // cannot come.
  if (!pathfinder || pathfinder->ReachedDestination()) {
    if (pathfinder) pathfinder->SetNewDestination(nullptr);
    return TaskStatus::Success;
  }
  return TaskStatus::Running;
}

void GoHome::OnEnd() {
  Character* character = GetCharacter();
  if (!character) return;
  if (auto* movement = character->FindAbility<AbilityMovement>()) movement->ModifySpeed(0);
  if (AbilityPathFinder* pathfinder = GetPathfinder()) pathfinder->SetNewDestination(nullptr);
  character->StopFightStatus();
}

// RandomMove.

TaskStatus RandomMove::OnUpdate() {
  AbilityPathFinder* pathfinder = GetPathfinder();
  // There is no OnStart: even the first point is drawn only when the path finder reports arrival.
  // Without a path finder the task keeps running and the enemy stays put.
  if (pathfinder && pathfinder->ReachedDestination()) {
    const glm::vec3 own = GetEntity().Position();
    const auto point = Tools::NavigationHelper::GenRandomReachAblePointAround(own, own, kRadius, 0);
    // When no reachable point is found the marker goes under the enemy itself, so the next arrival
    // leads to another draw.
    const glm::vec2 at = point ? *point : glm::vec2(own.x, own.y);
    pathfinder->SetNewDestination(&_marker.PlaceAt(GetWorld(), {at, 0}));
  }
  return TaskStatus::Running;
}

void RandomMove::OnEnd() {
  if (AbilityPathFinder* pathfinder = GetPathfinder()) pathfinder->SetNewDestination(nullptr);
}

// RandomMoveNoNav.

void RandomMoveNoNav::OnStart() {
  const glm::vec2 drawn = GetWorld().GetRandom().InsideUnitCircle();
  const float length = glm::length(drawn);
  // A draw almost at the centre has no usable direction, and dividing by its length would give
  // huge or undefined values, so +x is taken instead.
  _direction = length > 0.0001f ? drawn / length : glm::vec2(1, 0);
}

TaskStatus RandomMoveNoNav::OnUpdate() {
  const double now = Now(*this);
  // _lastMoveAt is 0 at the start of a run, so once the world's clock is past 1 s the first tick
  // already turns. The direction drawn in OnStart is thus only a seed and is not walked as drawn.
  if (now - _lastMoveAt >= 1) {
    _lastMoveAt = now;
    const float turn = glm::radians(static_cast<float>(GetWorld().GetRandom().Range(-30, 30)));
    const glm::vec2 back = -_direction;
    // Rotates the reversed direction by `turn`, which keeps its length at 1. From (1, 0) the way
    // back is (-1, 0), and a turn of 30 degrees makes it about (-0.87, -0.5).
    _direction = {back.x * std::cos(turn) - back.y * std::sin(turn), back.x * std::sin(turn) + back.y * std::cos(turn)};
    if (Character* character = GetCharacter()) {
      if (auto* movement = character->FindAbility<AbilityMovement>()) movement->SetMovement(_direction);
    }
  }
  return TaskStatus::Running;
}

void RandomMoveNoNav::OnEnd() {
  _lastMoveAt = 0;
  if (Character* character = GetCharacter()) {
    if (auto* movement = character->FindAbility<AbilityMovement>()) movement->SetMovement({0, 0});
  }
}

// YaoNuMove.

TaskStatus YaoNuMove::OnUpdate() {
  AbilityPathFinder* pathfinder = GetPathfinder();
  // The first tick only picks the point; arrival and time are tested from the next tick on. OnEnd
  // clears _started, so each run picks a new point near where the hero then stands.
  if (!_started) {
    _started = true;
    _pickedAt = Now(*this);
    const glm::vec3 own = GetEntity().Position();
    std::optional<glm::vec2> point;
    if (const Character* player = Player()) {
      const glm::vec3 at = player->GetEntity().Position();
      point = Tools::NavigationHelper::GenRandomReachAblePointAround(at, at, Radius, 0);
    }
    // Without a hero or a reachable point the enemy's own position is the target.
    const glm::vec2 target = point ? *point : glm::vec2(own.x, own.y);
    if (pathfinder) pathfinder->SetNewDestination(&_marker.PlaceAt(GetWorld(), {target, 0}));
    return TaskStatus::Running;
  }
  // Running out of time counts as success, like arriving, so the tree goes on either way. A point
  // picked at 10.0 s is given up on the first tick later than 12.0 s.
  if (!pathfinder || pathfinder->ReachedDestination() || Now(*this) - _pickedAt > MoveInterval)
    return TaskStatus::Success;
  return TaskStatus::Running;
}

void YaoNuMove::OnEnd() {
  _started = false;
  if (AbilityPathFinder* pathfinder = GetPathfinder()) pathfinder->SetNewDestination(nullptr);
}

// ToFightingStatus.

TaskStatus ToFightingStatus::OnUpdate() {
  if (Character* character = GetCharacter()) character->BecomeFightStatus();
  return TaskStatus::Success;
}

// The ninja.

Engine::Routine NinjaMove::GetCoWork() {
  Character* character = GetCharacter();
  const Character* player = Player();
  if (!character || !player) co_return;
  const glm::vec3 own = character->GetEntity().Position();
  const glm::vec3 toPlayer = player->GetEntity().Position() - own;
  const float length = glm::length(glm::vec2(toPlayer));
  // Standing on the hero leaves no direction to normalise; the zero vector then makes the search
  // centre the ninja's own position.
  const glm::vec2 direction = length > 0.0001f ? glm::vec2(toPlayer) / length : glm::vec2(0.0f);
  // The centre lies 3 units toward the hero however near the hero is. From (0, 0) with the hero at
  // (8, 0) it is (3, 0), and the point is drawn within 3 units of that. With the hero at (1, 0)
  // the centre is the same, so the blink may end behind the hero.
  const glm::vec3 centre = own + glm::vec3(direction * static_cast<float>(Radius), 0);
  const auto point = Tools::NavigationHelper::GenRandomReachAblePointAround(own, centre, Radius, 0);
  if (!point) {
    Engine::Log::Warning("[NinjaMove] next move point not found");
    // Ending the routine early still makes the task succeed, since CoAction looks only at whether
    // the routine is over.
    co_return;
  }
  const glm::vec3 to{*point, 0};
  if (auto* wave = character->FindAttackAction<ActionNinjaWave>()) {
    co_await wave->BlinkToTarget(to);
  } else if (Controller* controller = character->Controller()) {
    controller->Teleport(to);
  }
}

Engine::Routine NinjaGoHome::GetCoWork() {
  Character* character = GetCharacter();
  if (!character) co_return;
  // Healing comes before the first suspension, so cancelling the blink does not cost the ninja its
  // health.
  character->RestoreHealth(1, true);
  const glm::vec3 home = character->BornPosition();
  if (auto* wave = character->FindAttackAction<ActionNinjaWave>()) {
    co_await wave->BlinkToTarget(home);
  } else if (Controller* controller = character->Controller()) {
    controller->Teleport(home);
  }
}

// Bosses.

Engine::Routine DoBossActions::GetCoWork() {
  if (!_boss) {
    const auto bosses = ComponentsWith<IBoss>(GetEntity());
    if (!bosses.empty()) _boss = bosses.front();
  }
  auto* boss = dynamic_cast<IBoss*>(_boss.TryGet());
  if (!boss) co_return;
  // Awaiting the whole list keeps the task running until the boss's last step is over. An object
  // without an IBoss finishes at once, as a success.
  co_await boss->DoActions();
}

// FlowerDemonActivated.

TaskStatus FlowerDemonActivated::OnUpdate() {
  if (!_flowerDemon) _flowerDemon = GetComponent<FlowerDemon>();
  const auto* demon = dynamic_cast<const FlowerDemon*>(_flowerDemon.TryGet());
  return demon && demon->IsActivated() ? TaskStatus::Success : TaskStatus::Failure;
}

// Covers the conditions of base_tasks.h as well. A new task class needs its own line here to be
// known by name.
void RegisterTaskTypes() {
  using Engine::TaskTypes;
  TaskTypes::Register<Attack>("Attack");
  TaskTypes::Register<WaitAttackDuration>("WaitAttackDuration");
  TaskTypes::Register<TrackTarget>("TrackTarget");
  TaskTypes::Register<GoHome>("GoHome");
  TaskTypes::Register<RandomMove>("RandomMove");
  TaskTypes::Register<RandomMoveNoNav>("RandomMoveNoNav");
  TaskTypes::Register<YaoNuMove>("YaoNuMove");
  TaskTypes::Register<ToFightingStatus>("ToFightingStatus");
  TaskTypes::Register<NinjaMove>("NinjaMove");
  TaskTypes::Register<NinjaGoHome>("NinjaGoHome");
  TaskTypes::Register<DoBossActions>("DoBossActions");
  TaskTypes::Register<PlayerWithinDistance>("PlayerWithinDistance");
  TaskTypes::Register<PlayerWithinAttackArea>("PlayerWithinAttackArea");
  TaskTypes::Register<PlayerWithinTraceArea>("PlayerWithinTraceArea");
  TaskTypes::Register<BreakAwayRange>("BreakAwayRange");
  TaskTypes::Register<FlowerDemonActivated>("FlowerDemonActivated");
}

}  // namespace Characters::Tasks
