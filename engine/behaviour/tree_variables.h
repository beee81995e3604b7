#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/enum_names.h"
#include "engine/core/ref.h"

namespace Engine {

class Entity;

/// The kinds of value a tree shares between its tasks.
enum class VariableType : std::uint8_t { Float, Int, Bool, Entity };

/// One value of a tree variable; only the member of its type is used.
struct VariableValue {
  float floatValue = 0;
  int intValue = 0;
  bool boolValue = false;
  Ref<Entity> entityValue;
};

/// A variable a tree declares: its name, type and value before any override.
struct VariableDeclaration {
  std::string name;
  VariableType type = VariableType::Float;
  VariableValue initial;
};

/// The variables of one running tree, made from the tree's declarations with the runner's overrides. Tasks
/// reach them through their shared fields, which are bound to a slot; code and tests reach them by name.
class TreeVariables {
 public:
  TreeVariables() = default;
  explicit TreeVariables(const std::vector<VariableDeclaration>& declarations);
  TreeVariables(const TreeVariables&) = delete;
  TreeVariables& operator=(const TreeVariables&) = delete;

  /// The slot of a variable, or -1.
  int Find(std::string_view name) const;
  std::size_t Count() const { return _values.size(); }
  const VariableDeclaration& Declaration(int slot) const { return (*_declarations)[slot]; }
  VariableValue& At(int slot) { return _values[slot]; }
  const VariableValue& At(int slot) const { return _values[slot]; }

  // By name; throws std::out_of_range for a variable the tree does not declare with that type.
  float GetFloat(std::string_view name) const;
  int GetInt(std::string_view name) const;
  bool GetBool(std::string_view name) const;
  Ref<Entity> GetEntity(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  void SetInt(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  void SetEntity(std::string_view name, Ref<Entity> value);

 private:
  int Require(std::string_view name, VariableType type) const;

  const std::vector<VariableDeclaration>* _declarations = nullptr;
  std::vector<VariableValue> _values;
};

/// "a float variable", "an int variable": for messages.
std::string VariableKind(VariableType type);

/// How a C++ type maps to a variable type and to its member of VariableValue.
template <typename V>
struct VariableSlot;
template <>
struct VariableSlot<float> {
  static constexpr VariableType type = VariableType::Float;
  static float& In(VariableValue& value) { return value.floatValue; }
};
template <>
struct VariableSlot<int> {
  static constexpr VariableType type = VariableType::Int;
  static int& In(VariableValue& value) { return value.intValue; }
};
template <>
struct VariableSlot<bool> {
  static constexpr VariableType type = VariableType::Bool;
  static bool& In(VariableValue& value) { return value.boolValue; }
};
template <>
struct VariableSlot<Ref<Entity>> {
  static constexpr VariableType type = VariableType::Entity;
  static Ref<Entity>& In(VariableValue& value) { return value.entityValue; }
};

}  // namespace Engine

template <>
struct Engine::EnumNames<Engine::VariableType> {
  static constexpr Engine::EnumMember<Engine::VariableType> members[] = {{"float", Engine::VariableType::Float},
                                                                         {"int", Engine::VariableType::Int},
                                                                         {"bool", Engine::VariableType::Bool},
                                                                         {"entity", Engine::VariableType::Entity}};
};
