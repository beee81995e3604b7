#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour/behaviour_tree.h"
#include "engine/behaviour/tree_variables.h"

namespace Engine {

class BehaviourRunner;

/// Asks the processor to bring the cache lines of `bytes` from `at` in, without waiting for them.
inline void PrefetchLines(const void* at, std::size_t bytes) {
  constexpr std::size_t kLine = 64;
  const char* from = static_cast<const char*>(at);
  for (std::size_t offset = 0; offset < bytes; offset += kLine) __builtin_prefetch(from + offset);
}

/// One running copy of a tree: its own tasks and variables, and where each node stands. Ticked by its
/// runner; nothing in a tick allocates once the trace has grown to its longest.
class TreeInstance final {
 public:
  TreeInstance(std::shared_ptr<const BehaviourTree> tree, BehaviourRunner& runner);
  TreeInstance(const TreeInstance&) = delete;
  TreeInstance& operator=(const TreeInstance&) = delete;

  /// Re-evaluates the conditions of aborting composites, then runs the tree from its root along the running
  /// path. What a hook throws comes out of here, with FailedNode() and FailedHook() naming where.
  void Tick(float delta);
  /// Ends every running node, deepest first, and leaves the tree to start from its root. A throwing end hook
  /// is logged and the others still run.
  void Stop();
  bool IsActive() const { return _states[0].running; }

  const BehaviourTree& Tree() const { return *_tree; }
  TreeVariables& Variables() { return _variables; }
  float Delta() const { return _delta; }

  /// The running path after each tick ("Root/Sequence/Attack", running branches of a parallel apart by
  /// ", "; "Root: Success" on the tick the root finished), kept only while tracing.
  void SetTracing(bool tracing) { _tracing = tracing; }
  bool Tracing() const { return _tracing; }
  const std::string& Trace() const { return _trace; }

  int FailedNode() const { return _current; }
  const char* FailedHook() const { return _hook; }

  // Ahead of a tick, ask the processor for what it reads, in two steps a tick or more apart: first the
  // node states and the task list, then the tasks themselves (whose addresses the list holds).
  void PrefetchStates() const {
    PrefetchLines(_states.data(), _states.size() * sizeof(NodeState));
    PrefetchLines(_tasks.data(), _tasks.size() * sizeof(_tasks[0]));
  }
  void PrefetchTasks() const {
    for (const auto& task : _tasks) {
      if (task) PrefetchLines(task.get(), 128);
    }
  }
  /// "OnUpdate of Chase at Assets/Behaviour/Wolf.tree.yaml:12 in the tree Assets/Behaviour/Wolf.tree".
  std::string Describe(int node, const char* hook) const;

 private:
  struct NodeState {
    bool running = false;
    bool evaluated = false;  // a task's update ran since its parent was entered
    bool done = false;       // a parallel's child finished in this run of the parallel
    bool resume = false;     // a composite takes `resumed` as its current child's answer
    TaskStatus last = TaskStatus::Failure;
    TaskStatus resumed = TaskStatus::Failure;
    int current = 0;
    int runs = 0;
  };

  TaskStatus Execute(int node);
  TaskStatus Run(int node);
  void Enter(int node);
  void Exit(int node);
  void Abort(int node);
  void EndTask(int node);
  void CheckAborts();
  bool Changed(int condition, TaskStatus& now);
  void AbortSelf(int composite, int child, TaskStatus now);
  void AbortLower(int ancestor, int branch, int composite, int child, TaskStatus now);
  void BuildTrace(TaskStatus result);

  std::shared_ptr<const BehaviourTree> _tree;
  const std::vector<TreeNode>& _nodes;
  Ref<BehaviourRunner> _runner;
  TreeVariables _variables;
  std::vector<std::unique_ptr<BehaviourTask>> _tasks;
  std::vector<NodeState> _states;
  float _delta = 0;
  int _current = -1;
  const char* _hook = "";
  bool _tracing = false;
  std::string _trace;
};

}  // namespace Engine
