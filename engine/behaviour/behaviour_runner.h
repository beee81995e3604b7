#pragma once

#include <memory>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/behaviour/behaviour_tree.h"
#include "engine/behaviour/tree_instance.h"
#include "engine/content/asset_ref.h"
#include "engine/scene/component.h"

namespace Engine {

/// Runs one behaviour tree on its entity: ticked once a frame after the routines, with the scaled frame
/// time. Switched off (disabled or destroyed), it ends its running tasks; while its entity is inactive the
/// tree is suspended where it stands. It hosts its tasks' routines.
class BehaviourRunner final : public Component {
 public:
  static void Describe(Fields<BehaviourRunner>& fields) {
    fields.Add("tree", &BehaviourRunner::tree, Required);
    fields.Add("floatVariables", &BehaviourRunner::floatVariables);
    fields.Add("intVariables", &BehaviourRunner::intVariables);
    fields.Add("boolVariables", &BehaviourRunner::boolVariables);
    fields.Add("entityVariables", &BehaviourRunner::entityVariables);
    fields.Add("logTrace", &BehaviourRunner::logTrace);
  }

  /// Switches the tree on: it starts from its root at the next tick.
  void EnableTree() { SetEnabled(true); }
  /// Switches the tree off: its running tasks end now, also on an inactive entity.
  void DisableTree();
  /// Switched on, on an active entity, with a tree that loaded.
  bool IsRunning() const;

  /// Runs this tree instead of the authored one, from its root at the next tick. Not from inside its own tick.
  void SetTree(std::shared_ptr<const BehaviourTree> tree);
  /// The running tree's variables (made on first use); throws ContentError when the tree does not load.
  TreeVariables& Variables();

  /// Keeps the running path of each tick for Trace().
  void SetTracing(bool tracing);
  const std::string& Trace() const;

  /// One tick of the tree; the behaviour system calls it.
  void Tick(float delta);

  // The behaviour system's look-ahead: each step asks the processor for the next level of what a tick reads,
  // whose address the step before brought in.
  void PrefetchRunner() const {
    PrefetchLines(this, 128);
    __builtin_prefetch(&_instance);
  }
  void PrefetchTree() const {
    if (_instance) PrefetchLines(_instance.get(), sizeof(TreeInstance));
    PrefetchLines(&GetEntity(), sizeof(Entity));
  }
  void PrefetchStates() const {
    if (_instance) _instance->PrefetchStates();
  }
  void PrefetchTasks() const {
    if (_instance) _instance->PrefetchTasks();
  }

  AssetRef<BehaviourTree> tree;
  /// Values for the tree's variables on this runner, by name.
  tsl::ordered_map<std::string, float> floatVariables;
  tsl::ordered_map<std::string, int> intVariables;
  tsl::ordered_map<std::string, bool> boolVariables;
  tsl::ordered_map<std::string, Ref<Entity>> entityVariables;
  /// Logs the running path whenever it changes.
  bool logTrace = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  /// Loads the tree and makes its running copy; false (logged once) when it cannot.
  bool Prepare();
  std::shared_ptr<const BehaviourTree> LoadTree();
  void ApplyOverrides();
  void StopTree();

  std::shared_ptr<const BehaviourTree> _tree;
  std::unique_ptr<TreeInstance> _instance;
  bool _failed = false;
  bool _tracing = false;
  bool _ticking = false;
  bool _stopAfterTick = false;
  bool _listed = false;
  std::string _loggedTrace;
};

}  // namespace Engine
