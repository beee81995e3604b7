#pragma once

#include <string>
#include <vector>

#include "engine/behaviour/shared_value.h"
#include "engine/behaviour/task_status.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/scene/entity.h"

namespace Engine {

class BehaviourRunner;
class Entity;
class TreeInstance;
class World;

/// A leaf of a behaviour tree: the game's actions and conditions derive from ActionTask or ConditionTask,
/// declare their authored fields with a static Describe (a base's taken in with `fields.Include<Base>()`)
/// and are registered by name as kinds of BehaviourTask (TaskTypes). Each instance belongs to one tree on
/// one entity.
class BehaviourTask {
 public:
  BehaviourTask() = default;
  BehaviourTask(const BehaviourTask&) = delete;
  BehaviourTask& operator=(const BehaviourTask&) = delete;
  virtual ~BehaviourTask() = default;

  virtual bool IsCondition() const { return false; }

  /// The runner that runs the tree; its entity is the task's.
  BehaviourRunner& Owner() const { return _runner.Get(); }
  Entity& GetEntity() const;
  World& GetWorld() const;
  template <typename T>
  T* GetComponent() const;
  /// The scaled time of this frame, as the tree is ticked with it.
  float DeltaTime() const;
  TreeVariables& Variables() const;
  /// The node's name in the tree file (its `name:`, or its type).
  const std::string& NodeName() const;

  /// Starts a routine hosted by the runner. It is stopped when this task ends (after its end hook), when the
  /// tree is switched off and when the runner goes; it is suspended with the entity.
  RoutineHandle StartRoutine(Routine routine);

 protected:
  /// When the task is entered.
  virtual void OnStart() {}
  /// Every tick while it is active; also alone when an aborting composite re-evaluates a condition.
  virtual TaskStatus OnUpdate() = 0;
  /// When it stops: on success, failure, abort, when the tree is switched off or its entity destroyed.
  virtual void OnEnd() {}

 private:
  friend class TreeInstance;

  Ref<BehaviourRunner> _runner;
  TreeInstance* _tree = nullptr;
  int _node = -1;
  std::vector<RoutineHandle> _routines;
};

/// The base of tasks that act (walk, attack, wait).
class ActionTask : public BehaviourTask {};

/// The base of tasks that test (is the player near); aborting composites re-evaluate them.
class ConditionTask : public BehaviourTask {
 public:
  bool IsCondition() const final { return true; }
};

/// The task kinds a tree file may name in `type:`: `Engine::TaskTypes::Register<Chase>("Chase")`.
using TaskTypes = Subtypes<BehaviourTask>;

}  // namespace Engine

namespace Engine {
template <typename T>
T* BehaviourTask::GetComponent() const {
  return GetEntity().template GetComponent<T>();
}
}  // namespace Engine
