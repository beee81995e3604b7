/*
 * Holds one tree's variable values in slots that run parallel to the tree's declarations, so one
 * index serves both lists. Named access goes through a linear search and a type check before it
 * reaches a slot, while a caller that already has the slot skips both.
 */
#include "engine/behaviour/tree_variables.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/scene/entity.h"

namespace Engine {

// Keeps a pointer to the declarations but copies their initial values, so the declaration list
// must outlive this object, while writes here leave it unchanged.
TreeVariables::TreeVariables(const std::vector<VariableDeclaration>& declarations) : _declarations(&declarations) {
  _values.reserve(declarations.size());
  for (const VariableDeclaration& declaration : declarations) _values.push_back(declaration.initial);
}

std::string VariableKind(VariableType type) {
  return fmt::format("{} {} variable", type == VariableType::Int ? "an" : "a", EnumName(type));
}

// Without declarations every name is missing. With duplicate names the first one wins.
int TreeVariables::Find(std::string_view name) const {
  if (!_declarations) return -1;
  for (std::size_t i = 0; i < _declarations->size(); ++i) {
    if ((*_declarations)[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int TreeVariables::Require(std::string_view name, VariableType type) const {
  const int slot = Find(name);
  // The slot test must come first, since Declaration(-1) would index outside the list. Types must
  // match exactly: GetFloat on an int variable throws rather than converts.
  if (slot < 0 || Declaration(slot).type != type) {
    throw std::out_of_range(fmt::format("the tree has no {} variable \"{}\"", EnumName(type), name));
  }
  return slot;
}

float TreeVariables::GetFloat(std::string_view name) const { return At(Require(name, VariableType::Float)).floatValue; }
int TreeVariables::GetInt(std::string_view name) const { return At(Require(name, VariableType::Int)).intValue; }
bool TreeVariables::GetBool(std::string_view name) const { return At(Require(name, VariableType::Bool)).boolValue; }
Ref<Entity> TreeVariables::GetEntity(std::string_view name) const {
  return At(Require(name, VariableType::Entity)).entityValue;
}
void TreeVariables::SetFloat(std::string_view name, float value) {
  At(Require(name, VariableType::Float)).floatValue = value;
}
void TreeVariables::SetInt(std::string_view name, int value) { At(Require(name, VariableType::Int)).intValue = value; }
void TreeVariables::SetBool(std::string_view name, bool value) {
  At(Require(name, VariableType::Bool)).boolValue = value;
}
void TreeVariables::SetEntity(std::string_view name, Ref<Entity> value) {
  At(Require(name, VariableType::Entity)).entityValue = std::move(value);
}

}  // namespace Engine
