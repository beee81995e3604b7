#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/behaviour/behaviour_task.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"

namespace Tools {
class CoTask;
}

namespace Characters {
class AbilityPathFinder;
class Character;
}  // namespace Characters

namespace Characters::Tasks {

/// The hero of the session, or null when there is none.
Character* Player();

/// The base of the enemies' action tasks: the character of the tree's object and its path finder, each
/// looked up on first use.
class BaseAction : public Engine::ActionTask {
 public:
  Character* GetCharacter();
  AbilityPathFinder* GetPathfinder();

 private:
  Engine::Ref<Character> _character;
  Engine::Ref<AbilityPathFinder> _characterPathfinder;
};

/// The base of the enemies' condition tasks: the character of the tree's object, looked up on first use.
class BaseCondition : public Engine::ConditionTask {
 public:
  Character* GetCharacter();

 private:
  Engine::Ref<Character> _character;
};

/// An action that runs one routine on the tree's runner: it starts on the first tick, the task succeeds when
/// it is over, and the task's end cancels it.
class CoAction : public BaseAction {
 protected:
  virtual Engine::Routine GetCoWork() = 0;
  Engine::TaskStatus OnUpdate() override;
  void OnEnd() override;

 private:
  std::shared_ptr<Tools::CoTask> _task;
};

/// An object of the scene's run-time node that a task walks its enemy to; made on first use, moved for each
/// new destination, and destroyed with the task (that is, with its tree).
class TaskMarker final {
 public:
  explicit TaskMarker(std::string name) : _name(std::move(name)) {}
  TaskMarker(const TaskMarker&) = delete;
  ~TaskMarker();

  /// The marker, made under the run-time node when it does not exist, placed at `position`.
  Engine::Entity& PlaceAt(Engine::World& world, glm::vec3 position);
  Engine::Entity* Get() const { return _marker.TryGet(); }

 private:
  std::string _name;
  Engine::Ref<Engine::Entity> _marker;
};

/// Succeeds while the hero is closer (in x and y) than the threshold.
class PlayerWithinDistance : public BaseCondition {
 public:
  static void Describe(Engine::Fields<PlayerWithinDistance>& fields);

  virtual float GetDistanceThreshold() { return DistanceThreshold.Value(); }

  Engine::SharedFloat DistanceThreshold{0.0f};

 protected:
  Engine::TaskStatus OnUpdate() override;
};

/// Within the bullet range shortened by a discount drawn from [0.7, 0.9] each time the task starts, so that a
/// crowd does not stop at one ring.
class PlayerWithinAttackArea final : public PlayerWithinDistance {
 public:
  static void Describe(Engine::Fields<PlayerWithinAttackArea>& fields) { fields.Include<PlayerWithinDistance>(); }
  static constexpr float kMinDiscount = 0.7f;
  static constexpr float kMaxDiscount = 0.9f;

  float GetDistanceThreshold() override;
  float Discount() const { return _discount; }

 protected:
  void OnStart() override;

 private:
  float _discount = 1;
};

/// Within the hunting range.
class PlayerWithinTraceArea final : public PlayerWithinDistance {
 public:
  static void Describe(Engine::Fields<PlayerWithinTraceArea>& fields) { fields.Include<PlayerWithinDistance>(); }
  float GetDistanceThreshold() override;
};

/// Succeeds when the enemy has wandered farther from where it was born than its break-away range, or the
/// hero is farther than that from the enemy. A range below 0.1 counts as 20.
class BreakAwayRange final : public BaseCondition {
 public:
  static constexpr float kDefaultRange = 20;

 protected:
  void OnStart() override;
  Engine::TaskStatus OnUpdate() override;

 private:
  glm::vec3 _bornPosition{0.0f};
};

}  // namespace Characters::Tasks
