/*
 * Turns a parsed tree file into a flat list of nodes linked by index, parents before children,
 * with the root at index 0. Reader takes the variables first and then descends from the root. A
 * task node gets a prototype filled from its fields, and a subtree is copied in node by node, so
 * the finished tree has no subtree nodes left. Problems are collected and reading goes on past
 * them to find more. Any new problem makes Read return null, which is why the helpers may leave a
 * node incomplete after reporting one.
 */
#include "engine/behaviour/behaviour_tree.h"

#include <array>

#include <fmt/format.h>

#include "engine/content/fields.h"

namespace Engine {
namespace {

struct NodeTypeInfo {
  std::string_view name;
  NodeKind kind;
  // Marks the entry whose node is replaced by another tree's nodes. Its kind is only a filler,
  // since ReadNode turns to ReadSubtree before it would make a node of that kind.
  bool subtree = false;
};

constexpr std::array kNodeTypes = {
    NodeTypeInfo{"Sequence", NodeKind::Sequence},  NodeTypeInfo{"Selector", NodeKind::Selector},
    NodeTypeInfo{"Parallel", NodeKind::Parallel},  NodeTypeInfo{"Inverter", NodeKind::Inverter},
    NodeTypeInfo{"Repeater", NodeKind::Repeater},  NodeTypeInfo{"Succeeder", NodeKind::Succeeder},
    NodeTypeInfo{"Subtree", NodeKind::Task, true},
};

/// The keys a node of each kind may carry besides its task's fields.
std::vector<std::string_view> KeysOf(NodeKind kind, bool subtree) {
  // The flag is tested first because the subtree entry carries NodeKind::Task, whose keys would
  // leave out tree.
  if (subtree) return {"type", "name", "tree"};
  switch (kind) {
    case NodeKind::Sequence:
    case NodeKind::Selector:
      return {"type", "name", "abort", "children"};
    case NodeKind::Parallel:
      return {"type", "name", "policy", "children"};
    case NodeKind::Repeater:
      return {"type", "name", "count", "child"};
    case NodeKind::Inverter:
    case NodeKind::Succeeder:
      return {"type", "name", "child"};
    case NodeKind::Task:
      return {"type", "name"};
  }
  return {};
}

std::string Join(const std::vector<std::string_view>& names) {
  std::string text;
  for (std::string_view name : names) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

std::string VariableNames(const std::vector<VariableDeclaration>& variables) {
  std::string text;
  for (const auto& variable : variables) {
    if (!text.empty()) text += ", ";
    text += variable.name;
  }
  return text.empty() ? "none are declared" : text;
}

}  // namespace

std::string TreeNode::Where() const { return fmt::format("{}:{}", file ? *file : std::string("?"), line); }

std::unique_ptr<BehaviourTask> CopyTask(const std::unique_ptr<BehaviourTask>& original) {
  std::unique_ptr<BehaviourTask> made;
  // BehaviourTask has no copy constructor, so the copying is left to the field kind. The result is
  // an object of its own, which the new tree owns apart from the original.
  KindOf<std::unique_ptr<BehaviourTask>>().Copy(&original, &made, {});
  return made;
}

/// Reads one file into a tree, depth first, collecting every problem.
class BehaviourTree::Reader {
 public:
  Reader(BehaviourTree& tree, const SubtreeSource& subtrees, ContentErrors& errors)
      : _tree(tree), _subtrees(subtrees), _errors(errors) {
    // Both ways of reporting lead to one list, so a rise in _errors.Size() also shows failures
    // reported through _context. ReadDecorator and BehaviourTree::Read count on that.
    _context.errors = &errors;
  }

  void ReadFile(const DataNode& root) {
    if (!root.IsMap()) {
      _errors.At(root, "tree", "a map of variables, root", root.Describe());
      return;
    }
    for (const DataNode& key : root.keys) {
      if (key.text != "variables" && key.text != "root")
        _errors.At(key, "tree", "one of variables, root", key.Describe());
    }
    // Variables are read before the root, whatever their order in the file, because tasks and
    // subtrees under the root are checked against them.
    if (const DataNode* variables = root.Find("variables")) ReadVariables(*variables);
    const DataNode* top = root.Find("root");
    const FieldPath path{nullptr, "root"};
    if (!top || top->IsNull()) {
      _context.Fail(top ? *top : root, path, "a node", "nothing");
      return;
    }
    // The root has no parent, which -1 marks. ReadSubtree recognises the root of a tree it copies
    // by that.
    ReadNode(*top, path, -1, 0);
  }

 private:
  void ReadVariables(const DataNode& node) {
    const FieldPath path{nullptr, "variables"};
    if (node.IsNull()) return;
    if (!node.IsMap()) {
      _context.Fail(node, path, "a map of variables", node.Describe());
      return;
    }
    for (std::size_t i = 0; i < node.keys.size(); ++i) {
      const std::string& name = node.keys[i].text;
      const FieldPath at = path.Child(name);
      bool repeated = false;
      for (const auto& declared : _tree._variables) repeated = repeated || declared.name == name;
      if (repeated) {
        _context.Fail(node.keys[i], at, "each variable once", node.keys[i].Describe() + " again");
        continue;
      }
      const DataNode& value = node.items[i];
      const char* expected = "a map of one type and its value ({float: 2}, {int: 3}, {bool: true} or {entity: ~})";
      // For speed: {float: 2} the value is a map with the one key float, which gives the type
      // Float and an initial floatValue of 2. A plain speed: 2 is refused, as it does not say
      // which type is meant.
      if (!value.IsMap() || value.keys.size() != 1) {
        _context.Fail(value, at, expected, value.Describe());
        continue;
      }
      auto type = EnumFromName<VariableType>(value.keys[0].text);
      if (!type) {
        _context.Fail(value.keys[0], at, expected, value.keys[0].Describe());
        continue;
      }
      VariableDeclaration declaration{name, *type, {}};
      const DataNode& initial = value.items[0];
      const FieldPath typed = at.Child(value.keys[0].text);
      switch (*type) {
        case VariableType::Float:
          KindOf<float>().Read(initial, &declaration.initial.floatValue, _context, typed);
          break;
        case VariableType::Int:
          KindOf<int>().Read(initial, &declaration.initial.intValue, _context, typed);
          break;
        case VariableType::Bool:
          KindOf<bool>().Read(initial, &declaration.initial.boolValue, _context, typed);
          break;
        case VariableType::Entity:
          if (!initial.IsNull()) {
            _context.Fail(initial, typed, "nothing (the runner or a task sets an entity)", initial.Describe());
          }
          break;
      }
      // The variable is declared even when its initial value was refused, so that tasks naming it
      // do not add a second, misleading error.
      _tree._variables.push_back(std::move(declaration));
    }
  }

  /// Reads a node and what is under it; returns its index, or -1.
  int ReadNode(const DataNode& node, const FieldPath& path, int parent, int indexInParent) {
    if (!node.IsMap()) {
      _context.Fail(node, path, "a node (a map with a type)", node.Describe());
      return -1;
    }
    const DataNode* type = node.Find("type");
    const FieldPath typePath = path.Child("type");
    if (!type || !type->IsScalar()) {
      _context.Fail(type ? *type : node, typePath, "a node type", type ? type->Describe() : "nothing");
      return -1;
    }
    const NodeTypeInfo* builtIn = nullptr;
    for (const NodeTypeInfo& info : kNodeTypes) {
      if (info.name == type->text) builtIn = &info;
    }
    // Built-in names win: a task type registered under one of them is not looked up, so a tree
    // file cannot reach it.
    const TaskTypes::Entry* task = builtIn ? nullptr : TaskTypes::Find(type->text);
    if (!builtIn && !task) {
      std::vector<std::string_view> names;
      for (const NodeTypeInfo& info : kNodeTypes) names.push_back(info.name);
      _context.Fail(*type, typePath, fmt::format("one of {} or a task type ({})", Join(names), TaskTypes::Names()),
                    type->Describe());
      return -1;
    }
    const NodeKind kind = builtIn ? builtIn->kind : NodeKind::Task;
    const bool subtree = builtIn && builtIn->subtree;

    // Keys that are not the node's own are its task's fields, or mistakes. A task is read as a record of
    // its kind: its type and its fields.
    const std::vector<std::string_view> keys = KeysOf(kind, subtree);
    // For {type: Chase, name: hunt, speed: 2} this record becomes {type: Chase, speed: 2}. The
    // name belongs to the node, so a task field called name can never be set from a tree file.
    DataNode fields = DataNode::Map();
    // The record takes over the node's place in the file, so that an error about the record as a
    // whole can point there.
    fields.line = node.line;
    fields.file = node.file;
    for (std::size_t i = 0; i < node.keys.size(); ++i) {
      const std::string& key = node.keys[i].text;
      if (task && key == "type") {
        fields.keys.push_back(node.keys[i]);
        fields.items.push_back(node.items[i]);
        continue;
      }
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;
      if (task) {
        fields.keys.push_back(node.keys[i]);
        fields.items.push_back(node.items[i]);
      } else {
        _context.Fail(node.keys[i], path, "one of " + Join(keys), node.keys[i].Describe());
      }
    }

    // A subtree gets no node of its own; the index returned is that of its copied root.
    if (subtree) return ReadSubtree(node, path, parent, indexInParent);

    // The node is added before its children, so a parent's index is lower than theirs. From here
    // on it is reached by index: reading children adds nodes and can move the stored ones, so the
    // reference below must not be used beyond its block.
    const int index = static_cast<int>(_tree._nodes.size());
    _tree._nodes.emplace_back();
    {
      TreeNode& made = _tree._nodes.back();
      made.kind = kind;
      made.file = &_tree._file;
      made.line = node.line;
      made.parent = parent;
      made.indexInParent = indexInParent;
      made.task = task;
      made.name = type->text;
    }
    if (const DataNode* name = node.Find("name")) {
      std::string text;
      KindOf<std::string>().Read(*name, &text, _context, path.Child("name"));
      // An empty name leaves the type name set above in place.
      if (!text.empty()) _tree._nodes[index].name = std::move(text);
    }

    if (task) {
      ReadTask(*task, fields, path, index);
    } else if (_tree._nodes[index].IsComposite()) {
      ReadComposite(node, path, index);
    } else {
      ReadDecorator(node, path, index);
    }
    return index;
  }

  void ReadTask(const TaskTypes::Entry& task, const DataNode& fields, const FieldPath& path, int index) {
    std::unique_ptr<BehaviourTask> prototype;
    KindOf<std::unique_ptr<BehaviourTask>>().Read(fields, &prototype, _context, path);
    if (!prototype) return;
    void* owner = task.owner(prototype.get());
    // A shared field that names a variable must name one of this tree's, of its type.
    for (const FieldInfo& field : task.fields.All()) {
      const auto* shared = dynamic_cast<const SharedFieldKind*>(field.kind);
      if (!shared) continue;
      const void* value = field.In(static_cast<const void*>(owner));
      const std::string& variable = shared->Variable(value);
      if (variable.empty()) continue;
      // After the read only the variable's name and line are at hand, not its node. A scalar node
      // is built from them so that the errors below point at the line where the variable is named.
      DataNode at = DataNode::Scalar(variable);
      at.line = shared->VariableLine(value);
      at.file = fields.file;
      const FieldPath fieldName = path.Child(field.name);
      const FieldPath fieldPath = fieldName.Child("variable");
      const VariableDeclaration* declared = nullptr;
      // The search covers what has been read so far: this file's own variables and those joined by
      // subtrees that come earlier in depth-first order.
      for (const auto& declaration : _tree._variables) {
        if (declaration.name == variable) declared = &declaration;
      }
      if (!declared) {
        _context.Fail(at, fieldPath,
                      fmt::format("the name of a variable of this tree ({})", VariableNames(_tree._variables)));
      } else if (declared->type != shared->Type()) {
        _context.Fail(at, fieldPath, VariableKind(shared->Type()),
                      fmt::format("\"{}\", {}", variable, VariableKind(declared->type)));
      }
    }
    // Asked before the next line moves the prototype away and leaves the pointer empty.
    _tree._nodes[index].condition = prototype->IsCondition();
    _tree._nodes[index].prototype = std::move(prototype);
  }

  void ReadComposite(const DataNode& node, const FieldPath& path, int index) {
    // ReadNode has already reported an abort on a Parallel and a policy on a Sequence or Selector,
    // so both keys can be looked up here without testing the kind.
    if (const DataNode* abort = node.Find("abort")) {
      KindOf<AbortType>().Read(*abort, &_tree._nodes[index].abort, _context, path.Child("abort"));
      if (_tree._nodes[index].abort != AbortType::None) _tree._aborting.push_back(index);
    }
    if (const DataNode* policy = node.Find("policy")) {
      KindOf<ParallelPolicy>().Read(*policy, &_tree._nodes[index].policy, _context, path.Child("policy"));
    }
    const DataNode* children = node.Find("children");
    const FieldPath childrenPath = path.Child("children");
    if (!children || !children->IsList() || children->items.empty()) {
      _context.Fail(children ? *children : node, childrenPath, "a list of one or more nodes",
                    !children            ? "nothing"
                    : children->IsList() ? "an empty list"
                                         : children->Describe());
      return;
    }
    for (std::size_t i = 0; i < children->items.size(); ++i) {
      // A child that fails returns -1 and takes no place. With the second of three children
      // refused, the third gets position 1, so a node's position always equals its index in
      // children.
      const int child = ReadNode(children->items[i], childrenPath.Item(static_cast<int>(i)), index,
                                 static_cast<int>(_tree._nodes[index].children.size()));
      if (child >= 0) _tree._nodes[index].children.push_back(child);
    }
  }

  void ReadDecorator(const DataNode& node, const FieldPath& path, int index) {
    if (_tree._nodes[index].kind == NodeKind::Repeater) {
      if (const DataNode* count = node.Find("count")) {
        int runs = 0;
        // The number of errors tells a value that cannot be read from one that is too small. A
        // count of 0 reads well and is refused by the range test, while a count of many has been
        // reported by Read and gets no second message.
        const std::size_t before = _errors.Size();
        KindOf<int>().Read(*count, &runs, _context, path.Child("count"));
        if (_errors.Size() == before && runs < 1) {
          _context.Fail(*count, path.Child("count"), "a whole number from 1 (left out: for ever)", count->Describe());
        } else {
          _tree._nodes[index].count = runs;
        }
      }
    }
    const DataNode* child = node.Find("child");
    if (!child || child->IsNull()) {
      _context.Fail(child ? *child : node, path.Child("child"), "a node", "nothing");
      return;
    }
    const int made = ReadNode(*child, path.Child("child"), index, 0);
    if (made >= 0) _tree._nodes[index].children.push_back(made);
  }

  int ReadSubtree(const DataNode& node, const FieldPath& path, int parent, int indexInParent) {
    const DataNode* address = node.Find("tree");
    const FieldPath treePath = path.Child("tree");
    if (!address || !address->IsScalar() || address->text.empty()) {
      _context.Fail(address ? *address : node, treePath, "the address of a behaviour tree",
                    address ? address->Describe() : "nothing");
      return -1;
    }
    const std::string normalised = NormaliseAddress(address->text, ".tree");
    std::string why;
    // Without a subtree source every subtree is refused with "no subtrees here"; with one, the
    // source gives its reason in why.
    std::shared_ptr<const BehaviourTree> subtree = _subtrees ? _subtrees(normalised, why) : nullptr;
    if (!subtree) {
      _context.Fail(*address, treePath, "the address of a behaviour tree that loads",
                    fmt::format("\"{}\" ({})", normalised, why.empty() ? "no subtrees here" : why));
      return -1;
    }
    // Its variables join this tree's; one declared in both must be of one type, and this tree's value wins.
    for (const VariableDeclaration& variable : subtree->_variables) {
      const VariableDeclaration* here = nullptr;
      for (const auto& declaration : _tree._variables) {
        if (declaration.name == variable.name) here = &declaration;
      }
      // If speed is a float in both, 3 here and 1 in the subtree, it stays 3. Between two subtrees
      // the one read first decides, because its variables are already in the list.
      if (!here) {
        _tree._variables.push_back(variable);
      } else if (here->type != variable.type) {
        _context.Fail(
            *address, treePath,
            fmt::format("a tree whose variable \"{}\" is {} as here", variable.name, VariableKind(here->type)),
            fmt::format("\"{}\", where it is {}", normalised, VariableKind(variable.type)));
      }
    }
    // With five nodes here already, the offset is 5: the subtree's root becomes node 5 under the
    // given parent, and its node 2 with parent 0 becomes node 7 with parent 5.
    const int offset = static_cast<int>(_tree._nodes.size());
    for (const TreeNode& original : subtree->_nodes) {
      TreeNode copy;
      copy.kind = original.kind;
      copy.name = original.name;
      copy.file = original.file;
      copy.line = original.line;
      copy.parent = original.parent < 0 ? parent : original.parent + offset;
      copy.indexInParent = original.parent < 0 ? indexInParent : original.indexInParent;
      for (int child : original.children) copy.children.push_back(child + offset);
      copy.abort = original.abort;
      copy.policy = original.policy;
      copy.count = original.count;
      copy.task = original.task;
      copy.condition = original.condition;
      if (original.prototype) copy.prototype = CopyTask(original.prototype);
      _tree._nodes.push_back(std::move(copy));
    }
    for (int aborting : subtree->_aborting) _tree._aborting.push_back(aborting + offset);
    // Copied nodes point to the file name held inside the subtree, so this tree must share
    // ownership of it for as long as it lives. Trees nested deeper are held in turn by the
    // subtree.
    _tree._subtrees.push_back(subtree);
    if (const DataNode* name = node.Find("name")) {
      // A name on the subtree node renames the copied root, which is the node at offset.
      KindOf<std::string>().Read(*name, &_tree._nodes[offset].name, _context, path.Child("name"));
    }
    return offset;
  }

  BehaviourTree& _tree;
  const SubtreeSource& _subtrees;
  ContentErrors& _errors;
  ReadContext _context;
};

std::shared_ptr<const BehaviourTree> BehaviourTree::Read(const DataDocument& document, std::string address,
                                                         const SubtreeSource& subtrees, ContentErrors& errors) {
  // The tree is made in its final place before reading, because its nodes store a pointer to its
  // _file.
  auto tree = std::make_shared<BehaviourTree>();
  tree->_address = std::move(address);
  tree->_file = document.file;
  // The caller's list may already hold errors. Only those added from here on decide the result and
  // are sorted.
  const std::size_t before = errors.Size();
  Reader(*tree, subtrees, errors).ReadFile(document.root);
  if (errors.Size() != before) {
    errors.SortByLine(before);
    return nullptr;
  }
  // Depth-first order keeps an aborting composite before what it may interrupt.
  std::sort(tree->_aborting.begin(), tree->_aborting.end());
  return tree;
}

}  // namespace Engine
