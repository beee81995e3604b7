/*
 * Provides what the enemies' tasks share: remembered lookups of the character and its path finder,
 * a way to run a routine as a task, a marker entity to walk to, and the distance conditions. The
 * test against the hero's distance is written once, in PlayerWithinDistance::OnUpdate, and the
 * attack and trace areas override only the threshold it asks for. A missing character gives null,
 * a zero threshold or Failure, so a tree keeps ticking without one.
 */
#include "game/characters/tasks/base_tasks.h"

#include <glm/geometric.hpp>

#include "engine/behaviour/behaviour_runner.h"
#include "engine/scene/world.h"
#include "game/characters/abilities/ability_path_finder.h"
#include "game/characters/core/character.h"
#include "game/foundation/tools/co_task.h"
#include "game/progression/games/game_manager.h"
#include "game/views/other_objects.h"

namespace Characters::Tasks {

using Models::Enums::AttributeType;

Character* Player() {
  const Managers::GameManager* session = Managers::GameManager::Current().TryGet();
  return session ? session->Player() : nullptr;
}

Character* BaseAction::GetCharacter() {
  if (!_character) _character = GetComponent<Character>();
  return _character.TryGet();
}

AbilityPathFinder* BaseAction::GetPathfinder() {
  // An empty Ref is looked up again on each call, so a path finder that is added later is still
  // found.
  if (!_characterPathfinder) {
    if (Character* character = GetCharacter()) _characterPathfinder = character->FindAbility<AbilityPathFinder>();
  }
  return _characterPathfinder.TryGet();
}

Character* BaseCondition::GetCharacter() {
  if (!_character) _character = GetComponent<Character>();
  return _character.TryGet();
}

Engine::TaskStatus CoAction::OnUpdate() {
  // GetCoWork is called once per run, on the first tick; later ticks only poll. OnEnd must drop
  // _task, or the next run would see the old finished routine and succeed without doing anything.
  if (!_task) _task = Tools::CoTool::RunTask(Owner(), GetCoWork());
  return _task->IsDone() ? Engine::TaskStatus::Success : Engine::TaskStatus::Running;
}

void CoAction::OnEnd() {
  if (_task) _task->Cancel();
  _task.reset();
}

TaskMarker::~TaskMarker() {
  Engine::Entity* marker = _marker.TryGet();
  // The marker may have gone before the task, and in a world being torn down it is not destroyed
  // separately.
  if (marker && !marker->IsDestroyed() && !marker->GetWorld().IsTearingDown()) marker->Destroy();
}

Engine::Entity& TaskMarker::PlaceAt(Engine::World& world, glm::vec3 position) {
  Engine::Entity* marker = _marker.TryGet();
  // A marker destroyed from elsewhere is replaced, so callers get a live entity each time.
  if (!marker || marker->IsDestroyed()) {
    marker = &world.CreateEntity(_name);
    if (Engine::Entity* node = Components::OtherObjects::Node()) marker->SetParent(node, true);
    _marker = marker;
  }
  marker->SetPosition(position);
  return *marker;
}

void PlayerWithinDistance::Describe(Engine::Fields<PlayerWithinDistance>& fields) {
  fields.Add("DistanceThreshold", &PlayerWithinDistance::DistanceThreshold);
}

Engine::TaskStatus PlayerWithinDistance::OnUpdate() {
  const Managers::GameManager* session = Managers::GameManager::Current().TryGet();
  if (!session) return Engine::TaskStatus::Failure;
  // The comparison is strict, so the threshold of 0 that the areas give without a character does
  // not succeed at any distance.
  return session->DistanceToPlayer(GetEntity()) < GetDistanceThreshold() ? Engine::TaskStatus::Success
                                                                         : Engine::TaskStatus::Failure;
}

void PlayerWithinAttackArea::OnStart() { _discount = GetWorld().GetRandom().Range(kMinDiscount, kMaxDiscount); }

float PlayerWithinAttackArea::GetDistanceThreshold() {
  const Character* character = GetCharacter();
  // With a bullet range of 10 and a discount of 0.8 the enemy counts as near enough below 8 units.
  return character ? character->Attributes().FloatOf(AttributeType::BulletRange) * _discount : 0;
}

float PlayerWithinTraceArea::GetDistanceThreshold() {
  const Character* character = GetCharacter();
  return character ? character->Attributes().FloatOf(AttributeType::HuntingRange) : 0;
}

void BreakAwayRange::OnStart() {
  if (const Character* character = GetCharacter()) _bornPosition = character->BornPosition();
}

Engine::TaskStatus BreakAwayRange::OnUpdate() {
  const Character* character = GetCharacter();
  if (!character) return Engine::TaskStatus::Failure;
  float range = character->Attributes().FloatOf(AttributeType::BreakAwayRange);
  if (range < 0.1f) range = kDefaultRange;
  const glm::vec3 position = GetEntity().Position();
  const float fromHome = glm::length(glm::vec2(position.x - _bornPosition.x, position.y - _bornPosition.y));
  const Managers::GameManager* session = Managers::GameManager::Current().TryGet();
  // Without a session this distance is 0 and only the way from home counts. With a range of 20, an
  // enemy 15 from home and 25 from the hero breaks away.
  const float toPlayer = session ? session->DistanceToPlayer(GetEntity()) : 0;
  return fromHome > range || toPlayer > range ? Engine::TaskStatus::Success : Engine::TaskStatus::Failure;
}

}  // namespace Characters::Tasks
