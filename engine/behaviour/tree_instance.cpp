/*
 * Runs a shared, read-only tree for one runner, with its own task copies and variables and one
 * state per node, indexed like the tree's list. A tick first looks for conditions whose answer has
 * changed, then executes from the root. An abort does not run the new branch itself: it ends
 * running nodes and rewrites states, and the Execute that follows in the same tick picks up from
 * there. A task that was started gets its OnEnd through Exit, Abort or Stop.
 */
#include "engine/behaviour/tree_instance.h"

#include <array>

#include <fmt/format.h>

#include "engine/behaviour/behaviour_runner.h"
#include "engine/core/log.h"

namespace Engine {

TreeInstance::TreeInstance(std::shared_ptr<const BehaviourTree> tree, BehaviourRunner& runner)
    : _tree(std::move(tree)), _nodes(_tree->Nodes()), _runner(runner), _variables(_tree->Variables()) {
  _states.resize(_nodes.size());
  _tasks.resize(_nodes.size());
  for (std::size_t i = 0; i < _nodes.size(); ++i) {
    const TreeNode& node = _nodes[i];
    if (!node.prototype) continue;
    std::unique_ptr<BehaviourTask> task = CopyTask(node.prototype);
    task->_runner = Ref<BehaviourRunner>(runner);
    task->_tree = this;
    task->_node = static_cast<int>(i);
    // Shared fields read and write this tree's variables; the tree's loader checked the names.
    for (const FieldInfo& field : node.task->fields.All()) {
      const auto* shared = dynamic_cast<const SharedFieldKind*>(field.kind);
      if (!shared) continue;
      void* value = field.In(node.task->owner(task.get()));
      const std::string& name = shared->Variable(value);
      // A value written in place names no variable and stays unbound, so Value() keeps answering
      // the literal.
      if (!name.empty()) shared->Bind(value, &_variables, _variables.Find(name));
    }
    _tasks[i] = std::move(task);
  }
  _trace.reserve(128);
}

void TreeInstance::Tick(float delta) {
  _delta = delta;
  if (_nodes.empty()) return;
  if (_states[0].running) CheckAborts();
  const TaskStatus result = Execute(0);
  if (_tracing) BuildTrace(result);
}

// A node that answers Running keeps its state, so the next tick continues it without a second
// OnStart; one that finishes is closed at once and starts anew when executed again.
TaskStatus TreeInstance::Execute(int node) {
  if (!_states[node].running) Enter(node);
  const TaskStatus result = Run(node);
  if (result != TaskStatus::Running) Exit(node);
  return result;
}

void TreeInstance::Enter(int node) {
  NodeState& state = _states[node];
  // Set before OnStart, so that if the hook throws, a later Stop still gives the task its OnEnd.
  state.running = true;
  state.current = 0;
  state.runs = 0;
  state.resume = false;
  for (int child : _nodes[node].children) {
    // Answers from an earlier run must neither trigger an abort nor count as finished in a
    // parallel.
    _states[child].evaluated = false;
    _states[child].done = false;
  }
  if (BehaviourTask* task = _tasks[node].get()) {
    _current = node;
    _hook = "OnStart";
    task->OnStart();
  }
}

TaskStatus TreeInstance::Run(int node) {
  const TreeNode& info = _nodes[node];
  NodeState& state = _states[node];
  switch (info.kind) {
    case NodeKind::Task: {
      _current = node;
      _hook = "OnUpdate";
      const TaskStatus result = _tasks[node]->OnUpdate();
      state.evaluated = true;
      state.last = result;
      return result;
    }
    case NodeKind::Sequence:
    case NodeKind::Selector: {
      const bool sequence = info.kind == NodeKind::Sequence;
      const TaskStatus stop = sequence ? TaskStatus::Failure : TaskStatus::Success;
      const int count = static_cast<int>(info.children.size());
      // Continues at the child that was running: if a selector's child 0 fails and child 1 answers
      // Running, current stays 1 and the next tick does not try child 0 again. With no children a
      // sequence succeeds and a selector fails.
      while (state.current < count) {
        TaskStatus result;
        // An abort has already asked this condition in this tick; its answer is used once instead
        // of asking again.
        if (state.resume) {
          state.resume = false;
          result = state.resumed;
        } else {
          result = Execute(info.children[state.current]);
        }
        if (result == TaskStatus::Running || result == stop) return result;
        ++state.current;
      }
      return sequence ? TaskStatus::Success : TaskStatus::Failure;
    }
    case NodeKind::Parallel: {
      int succeeded = 0;
      int failed = 0;
      for (int child : info.children) {
        NodeState& childState = _states[child];
        if (!childState.done) {
          const TaskStatus result = Execute(child);
          if (result != TaskStatus::Running) {
            childState.done = true;
            childState.last = result;
          }
        }
        // Finished children are counted again on each tick but not executed again. With `All` and
        // answers Success, Running, Success, succeeded is 2 of 3 and the parallel keeps running.
        if (childState.done) (childState.last == TaskStatus::Success ? succeeded : failed) += 1;
      }
      const int count = static_cast<int>(info.children.size());
      if (info.policy == ParallelPolicy::All) {
        if (failed > 0) return TaskStatus::Failure;
        if (succeeded == count) return TaskStatus::Success;
      } else {
        if (succeeded > 0) return TaskStatus::Success;
        if (failed == count) return TaskStatus::Failure;
      }
      return TaskStatus::Running;
    }
    case NodeKind::Inverter: {
      const TaskStatus result = Execute(info.children[0]);
      if (result == TaskStatus::Running) return result;
      return result == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
    }
    case NodeKind::Succeeder: {
      const TaskStatus result = Execute(info.children[0]);
      return result == TaskStatus::Running ? result : TaskStatus::Success;
    }
    case NodeKind::Repeater: {
      // One run a tick at most, so that a child that finishes at once cannot hold the frame.
      const TaskStatus result = Execute(info.children[0]);
      if (result == TaskStatus::Running) return result;
      // A failed run counts like a successful one: with a count of 3, the first two runs answer
      // Running and the third Success.
      ++state.runs;
      if (info.count > 0 && state.runs >= info.count) return TaskStatus::Success;
      return TaskStatus::Running;
    }
  }
  return TaskStatus::Failure;
}

void TreeInstance::Exit(int node) {
  _states[node].running = false;
  // A parallel that ends leaves children running; so may an abort.
  for (int child : _nodes[node].children) Abort(child);
  if (_tasks[node]) EndTask(node);
}

// Does nothing on an idle node, so callers may pass every child. Tasks further down end before
// this node's own.
void TreeInstance::Abort(int node) {
  if (!_states[node].running) return;
  _states[node].running = false;
  for (int child : _nodes[node].children) Abort(child);
  if (_tasks[node]) EndTask(node);
}

void TreeInstance::EndTask(int node) {
  BehaviourTask& task = *_tasks[node];
  _current = node;
  _hook = "OnEnd";
  // A destructor, so that the task's routines are stopped after OnEnd even when OnEnd throws.
  struct StopRoutines {
    BehaviourTask& task;
    ~StopRoutines() {
      for (RoutineHandle& routine : task._routines) routine.Stop();
      task._routines.clear();
    }
  } stop{task};
  task.OnEnd();
}

void TreeInstance::Stop() {
  // Children come after their parents in the list: from the back, the deepest end first.
  for (std::size_t i = _nodes.size(); i-- > 0;) {
    if (!_states[i].running) continue;
    _states[i].running = false;
    if (!_tasks[i]) continue;
    // Caught per task, so that one failing OnEnd does not keep the others from ending.
    try {
      EndTask(static_cast<int>(i));
    } catch (...) {
      const std::string where = _runner ? _runner->LogName() : std::string("a destroyed runner");
      Log::Write(LogType::Exception, fmt::format("{}, {}: {}", Describe(static_cast<int>(i), "OnEnd"), where,
                                                 ExceptionText(std::current_exception())));
    }
  }
  // The next tick enters the root afresh; the variables and the tasks' fields keep their values.
  for (NodeState& state : _states) state = {};
}

// Asks a finished condition again by a bare OnUpdate, without OnStart or OnEnd around it. Running
// counts as no change, so an abort never resumes with it. The stored answer is left alone here;
// the abort that follows updates it.
bool TreeInstance::Changed(int condition, TaskStatus& now) {
  const TreeNode& node = _nodes[condition];
  if (!node.condition || !_states[condition].evaluated || _states[condition].running) return false;
  _current = condition;
  _hook = "OnUpdate";
  now = _tasks[condition]->OnUpdate();
  return now != TaskStatus::Running && now != _states[condition].last;
}

// At most one abort happens per tick: the first changed condition in depth-first order wins.
void TreeInstance::CheckAborts() {
  TaskStatus now = TaskStatus::Failure;
  for (int composite : _tree->Aborting()) {
    const TreeNode& node = _nodes[composite];
    const NodeState& state = _states[composite];
    const bool self = node.abort == AbortType::Self || node.abort == AbortType::Both;
    const bool lower = node.abort == AbortType::LowerPriority || node.abort == AbortType::Both;
    if (state.running) {
      if (!self) continue;
      // Conditions already passed in this run: one that answers otherwise now takes the branch back.
      for (int i = 0; i < state.current && i < static_cast<int>(node.children.size()); ++i) {
        if (Changed(node.children[i], now)) {
          // In a sequence of a condition and a chase, current is 1 during the chase. If the
          // condition turns from Success to Failure, the chase ends, current returns to 0 and the
          // sequence fails in this tick.
          AbortSelf(composite, i, now);
          return;
        }
      }
    } else if (lower) {
      // The nearest running ancestor must be running a branch that comes after this composite's.
      int branch = composite;
      int ancestor = node.parent;
      while (ancestor >= 0 && !_states[ancestor].running) {
        branch = ancestor;
        ancestor = _nodes[ancestor].parent;
      }
      if (ancestor < 0) continue;
      const NodeKind kind = _nodes[ancestor].kind;
      if (kind != NodeKind::Sequence && kind != NodeKind::Selector) continue;
      // With the ancestor at child 2, a branch at index 0 may interrupt; one at index 2 or 3 may
      // not.
      if (_nodes[branch].indexInParent >= _states[ancestor].current) continue;
      for (int i = 0; i < static_cast<int>(node.children.size()); ++i) {
        if (Changed(node.children[i], now)) {
          AbortLower(ancestor, branch, composite, i, now);
          return;
        }
      }
    }
  }
}

void TreeInstance::AbortSelf(int composite, int child, TaskStatus now) {
  for (int running : _nodes[composite].children) Abort(running);
  NodeState& state = _states[composite];
  state.current = child;
  state.resume = true;
  state.resumed = now;
  // Execution skips the condition's own Run this time, so its new answer is stored here; otherwise
  // the next tick would see the same change again.
  _states[_nodes[composite].children[child]].last = now;
}

void TreeInstance::AbortLower(int ancestor, int branch, int composite, int child, TaskStatus now) {
  for (int running : _nodes[ancestor].children) Abort(running);
  // The ancestor steps back, say from child 2 to child 0, without being entered again.
  _states[ancestor].current = _nodes[branch].indexInParent;
  // Enter the nodes from the branch down to the composite, each pointing at the next.
  std::array<int, 64> chain{};
  int depth = 0;
  for (int at = composite; at != ancestor && depth < static_cast<int>(chain.size()); at = _nodes[at].parent) {
    chain[depth++] = at;
  }
  // The chain was filled from the composite upwards, so it is walked backwards to enter parents
  // first. Current is set after Enter, which zeroes it. Being marked running, these nodes are not
  // entered again by Execute, which would lose the resume point.
  for (int i = depth - 1; i >= 0; --i) {
    Enter(chain[i]);
    if (i > 0) _states[chain[i]].current = _nodes[chain[i - 1]].indexInParent;
  }
  AbortSelf(composite, child, now);
  // Entering the composite cleared this flag; with it set, later ticks can watch the condition
  // again.
  _states[_nodes[composite].children[child]].evaluated = true;
}

void TreeInstance::BuildTrace(TaskStatus result) {
  _trace.clear();
  if (!_states[0].running) {
    _trace += _nodes[0].name;
    _trace += ": ";
    _trace += EnumName(result);
    return;
  }
  std::array<int, 64> chain{};
  for (std::size_t i = 0; i < _nodes.size(); ++i) {
    if (!_states[i].running) continue;
    // A running node with no running child ends a path, be it a task or a repeater between two
    // runs. Several paths appear when a parallel runs, as in "Root/Move, Root/Bark".
    bool leaf = true;
    for (int child : _nodes[i].children) leaf = leaf && !_states[child].running;
    if (!leaf) continue;
    int depth = 0;
    for (int at = static_cast<int>(i); at >= 0 && depth < static_cast<int>(chain.size()); at = _nodes[at].parent) {
      chain[depth++] = at;
    }
    if (!_trace.empty()) _trace += ", ";
    for (int d = depth - 1; d >= 0; --d) {
      _trace += _nodes[chain[d]].name;
      if (d > 0) _trace += '/';
    }
  }
}

// A negative node stands for the tree as a whole. For a node of an inlined subtree, the place is
// in the subtree's file while the address is that of the tree being run.
std::string TreeInstance::Describe(int node, const char* hook) const {
  const std::string name = node >= 0 ? _nodes[node].name : std::string("the tree");
  const std::string where = node >= 0 ? _nodes[node].Where() : _tree->File();
  return fmt::format("{} of {} at {} in the tree {}", hook, name, where, _tree->Address());
}

}  // namespace Engine
