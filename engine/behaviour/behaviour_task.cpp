/*
 * Answers a task's questions through two links, its runner and its tree instance, and starts
 * routines on the runner. _tree is null until it is linked, so a task's constructor must not call
 * these methods.
 */
#include "engine/behaviour/behaviour_task.h"

#include "engine/behaviour/behaviour_runner.h"
#include "engine/behaviour/tree_instance.h"

namespace Engine {

Entity& BehaviourTask::GetEntity() const { return Owner().GetEntity(); }
World& BehaviourTask::GetWorld() const { return Owner().GetWorld(); }
float BehaviourTask::DeltaTime() const { return _tree->Delta(); }
TreeVariables& BehaviourTask::Variables() const { return _tree->Variables(); }
const std::string& BehaviourTask::NodeName() const { return _tree->Tree().Nodes()[_node].name; }

RoutineHandle BehaviourTask::StartRoutine(Routine routine) {
  // Finished routines are dropped first, so the list does not grow with each start. A routine that
  // is already over once started is not kept.
  std::erase_if(_routines, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
  RoutineHandle handle = Owner().StartRoutine(std::move(routine));
  if (handle.IsRunning()) _routines.push_back(handle);
  return handle;
}

}  // namespace Engine
