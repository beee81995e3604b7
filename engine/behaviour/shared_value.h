#pragma once

#include <string>
#include <utility>

#include "engine/behaviour/tree_variables.h"
#include "engine/content/fields.h"

namespace Engine {

/// A task's authored value that is either written in place (`range: 3`) or names a tree variable
/// (`range: {variable: sightRange}`), so that the tasks of one tree share it and a runner overrides it.
template <typename V>
class Shared {
 public:
  Shared() = default;
  Shared(V value) : _literal(std::move(value)) {}

  /// The variable's value in the running tree, or the value written in place.
  const V& Value() const { return _values ? VariableSlot<V>::In(_values->At(_slot)) : _literal; }
  void SetValue(V value) {
    if (_values) {
      VariableSlot<V>::In(_values->At(_slot)) = std::move(value);
    } else {
      _literal = std::move(value);
    }
  }
  /// The variable it names; empty for a value written in place.
  const std::string& Variable() const { return _variable; }
  /// The line of the variable's name, for errors.
  int VariableLine() const { return _line; }

  /// Points it at a slot of the running tree's variables (done when a tree is made for a runner).
  void Bind(TreeVariables* values, int slot) {
    _values = values;
    _slot = slot;
  }

  // For the field kind.
  V& Literal() { return _literal; }
  const V& Literal() const { return _literal; }
  void SetVariable(std::string name, int line) {
    _variable = std::move(name);
    _line = line;
  }

 private:
  V _literal{};
  std::string _variable;
  int _line = 0;
  TreeVariables* _values = nullptr;
  int _slot = -1;
};

using SharedFloat = Shared<float>;
using SharedInt = Shared<int>;
using SharedBool = Shared<bool>;
using SharedEntity = Shared<Ref<Entity>>;

/// What the tree's loader asks of a shared field: which variable it names and how to bind it.
class SharedFieldKind : public FieldKind {
 public:
  virtual VariableType Type() const = 0;
  virtual const std::string& Variable(const void* value) const = 0;
  virtual int VariableLine(const void* value) const = 0;
  virtual void Bind(void* value, TreeVariables* values, int slot) const = 0;
};

template <typename V>
class SharedKind final : public SharedFieldKind {
 public:
  std::string Expected() const override {
    return KindOf<V>().Expected() + " or {variable: the name of a tree variable}";
  }
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override {
    auto& shared = *static_cast<Shared<V>*>(value);
    if (node.IsMap()) {
      const DataNode* name = node.Find("variable");
      if (node.keys.size() != 1 || !name || !name->IsScalar() || name->text.empty()) {
        context.Fail(node, path, Expected());
        return;
      }
      shared.SetVariable(name->text, name->line);
      return;
    }
    KindOf<V>().Read(node, &shared.Literal(), context, path);
  }
  DataNode Write(const void* value, const WriteContext& context) const override {
    const auto& shared = *static_cast<const Shared<V>*>(value);
    if (shared.Variable().empty()) return KindOf<V>().Write(&shared.Literal(), context);
    DataNode map = DataNode::Map();
    map.Set("variable", DataNode::Scalar(shared.Variable()));
    return map;
  }
  void Copy(const void* from, void* to, const CopyContext& context) const override {
    const auto& source = *static_cast<const Shared<V>*>(from);
    auto& target = *static_cast<Shared<V>*>(to);
    KindOf<V>().Copy(&source.Literal(), &target.Literal(), context);
    target.SetVariable(source.Variable(), source.VariableLine());
  }
  VariableType Type() const override { return VariableSlot<V>::type; }
  const std::string& Variable(const void* value) const override {
    return static_cast<const Shared<V>*>(value)->Variable();
  }
  int VariableLine(const void* value) const override { return static_cast<const Shared<V>*>(value)->VariableLine(); }
  void Bind(void* value, TreeVariables* values, int slot) const override {
    static_cast<Shared<V>*>(value)->Bind(values, slot);
  }
};

template <typename V>
struct KindFor<Shared<V>> {
  using Type = SharedKind<V>;
};

}  // namespace Engine
