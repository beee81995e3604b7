#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour/behaviour_task.h"
#include "engine/behaviour/task_status.h"
#include "engine/behaviour/tree_variables.h"
#include "engine/content/asset_ref.h"
#include "engine/content/content_error.h"
#include "engine/content/data_node.h"

namespace Engine {

enum class NodeKind : std::uint8_t { Sequence, Selector, Parallel, Inverter, Repeater, Succeeder, Task };

/// One node of a loaded tree, as authored. Nodes sit in a list in depth-first order; a subtree's nodes are
/// copied in where it is referenced and keep the file and lines they came from.
struct TreeNode {
  NodeKind kind = NodeKind::Task;
  /// Its `name:`, or its type: what traces and log lines show.
  std::string name;
  const std::string* file = nullptr;
  int line = 0;
  int parent = -1;
  int indexInParent = 0;
  std::vector<int> children;
  AbortType abort = AbortType::None;
  ParallelPolicy policy = ParallelPolicy::All;
  /// A repeater's runs; 0 for ever.
  int count = 0;
  const TaskTypes::Entry* task = nullptr;
  bool condition = false;
  /// The task as authored; each running tree gets its own copy.
  std::unique_ptr<BehaviourTask> prototype;

  bool IsComposite() const {
    return kind == NodeKind::Sequence || kind == NodeKind::Selector || kind == NodeKind::Parallel;
  }
  /// "Assets/Behaviour/Wolf.tree.yaml:12".
  std::string Where() const;
};

/// A behaviour tree as content: its nodes and the variables its tasks share. Loaded once per address and
/// shared by every runner that runs it.
class BehaviourTree {
 public:
  /// Loads a tree named by address, for a `type: Subtree` reference: nullptr with the reason in `why`.
  using SubtreeSource = std::function<std::shared_ptr<const BehaviourTree>(std::string_view address, std::string& why)>;

  /// Reads a tree file. Every problem goes to `errors`, each with its file and line; nullptr when there is one.
  static std::shared_ptr<const BehaviourTree> Read(const DataDocument& document, std::string address,
                                                   const SubtreeSource& subtrees, ContentErrors& errors);

  const std::string& Address() const { return _address; }
  /// The file as errors name it: "Assets/Behaviour/Wolf.tree.yaml".
  const std::string& File() const { return _file; }
  const std::vector<TreeNode>& Nodes() const { return _nodes; }
  const std::vector<VariableDeclaration>& Variables() const { return _variables; }
  /// The composites that abort, in depth-first order.
  const std::vector<int>& Aborting() const { return _aborting; }

 private:
  class Reader;

  std::string _address;
  std::string _file;
  std::vector<TreeNode> _nodes;
  std::vector<VariableDeclaration> _variables;
  std::vector<int> _aborting;
  // Keeps the files of inlined subtrees, which their nodes point at.
  std::vector<std::shared_ptr<const BehaviourTree>> _subtrees;
};

/// The suffix of a tree's address.
template <>
struct AssetTraits<BehaviourTree> {
  static constexpr std::string_view suffix = ".tree";
  static constexpr std::string_view label = "an existing behaviour tree";
};

/// A copy of an authored task, fields and all, for a running tree.
std::unique_ptr<BehaviourTask> CopyTask(const std::unique_ptr<BehaviourTask>& original);

}  // namespace Engine
