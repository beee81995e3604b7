/*
 * Checks authored behaviour content without running it. Every .tree address is loaded first, and
 * what is wrong with it goes straight to the error list. Then each prefab and scene that loads is
 * walked node by node, and a BehaviourRunner found there is held against the tree it names, taken
 * from the same catalogue. Findings about runners gather in one set on the way and reach the error
 * list at the end.
 */
#include "engine/behaviour/behaviour_checks.h"

#include <set>

#include <fmt/format.h>

#include "engine/behaviour/behaviour_runner.h"
#include "engine/behaviour/behaviour_system.h"
#include "engine/content/asset_catalogue.h"
#include "engine/content/type_catalogue.h"

namespace Engine {
namespace {

struct Overrides {
  const char* field;
  VariableType type;
};
// Pairs each override map of BehaviourRunner with the variable type it may set. The strings must
// match the names in BehaviourRunner::Describe, because FieldValue finds a field by them and a
// name without a match is skipped with no message.
constexpr Overrides kOverrides[] = {{"floatVariables", VariableType::Float},
                                    {"intVariables", VariableType::Int},
                                    {"boolVariables", VariableType::Bool},
                                    {"entityVariables", VariableType::Entity}};

const DataNode* FieldValue(const TemplateComponent& component, std::string_view name) {
  for (const TemplateField& field : component.fields) {
    if (field.field->name == name) return field.value;
  }
  return nullptr;
}

void CheckRunner(AssetCatalogue& catalogue, const TemplateComponent& runner, std::set<std::string>& messages) {
  const DataNode* address = FieldValue(runner, "tree");
  if (!address || !address->IsScalar() || address->text.empty()) return;  // the template's own check reports it
  const AssetRef<BehaviourTree> named(address->text);
  std::shared_ptr<const BehaviourTree> tree;
  try {
    tree = catalogue.Get<BehaviourTree>(named.Address());
  } catch (const ContentError&) {
    // Only the place of the reference is told here. The exception's own messages are dropped,
    // since CheckBehaviourContent has already added those of each listed tree.
    messages.insert(fmt::format("{}: BehaviourRunner.tree: expected a behaviour tree that loads, found \"{}\"",
                                address->Where(), named.Address()));
    return;
  }
  for (const Overrides& overrides : kOverrides) {
    const DataNode* map = FieldValue(runner, overrides.field);
    if (!map || !map->IsMap()) continue;
    std::string declared;
    for (const VariableDeclaration& variable : tree->Variables()) {
      if (variable.type != overrides.type) continue;
      declared += (declared.empty() ? "" : ", ") + variable.name;
    }
    // Name and type must both match: with speed declared as an int, a speed key under
    // floatVariables is reported, and the message lists the tree's float variables.
    for (const DataNode& key : map->keys) {
      bool found = false;
      for (const VariableDeclaration& variable : tree->Variables()) {
        found = found || (variable.name == key.text && variable.type == overrides.type);
      }
      if (found) continue;
      messages.insert(fmt::format("{}: BehaviourRunner.{}: expected {} of {} ({}), found {}", key.Where(),
                                  overrides.field, VariableKind(overrides.type), tree->Address(),
                                  declared.empty() ? "it has none" : declared, key.Describe()));
    }
  }
}

void CheckNode(AssetCatalogue& catalogue, const TemplateNode& node, std::set<std::string>& messages) {
  for (const TemplateComponent& component : node.components) {
    // BehaviourRunner is final, so comparing the exact type id misses no derived runner.
    if (component.type && component.type->id == typeid(BehaviourRunner)) CheckRunner(catalogue, component, messages);
  }
  for (const TemplateNode& child : node.children) CheckNode(catalogue, child, messages);
}

}  // namespace

void CheckBehaviourContent(AssetCatalogue& catalogue, ContentErrors& errors) {
  // The loader has to be in place before the first Get<BehaviourTree> below.
  AddBehaviourTreeLoader(catalogue);
  for (const std::string& address : catalogue.Addresses()) {
    if (!address.ends_with(".tree")) continue;
    try {
      catalogue.Get<BehaviourTree>(address);
    } catch (const ContentError& e) {
      for (const auto& message : e.Messages()) errors.Add(message);
    }
  }
  // A template's runner is checked in the template and again in every file that instantiates it: report once.
  std::set<std::string> messages;
  for (const std::string& address : catalogue.Addresses()) {
    if (!address.ends_with(".prefab") && !address.ends_with(".scene")) continue;
    std::shared_ptr<const Template> made;
    try {
      made = catalogue.GetTemplate(address);
    } catch (const ContentError&) {
      continue;  // reported by the templates' own check
    }
    CheckNode(catalogue, made->Root(), messages);
  }
  for (const std::string& message : messages) errors.Add(message);
}

}  // namespace Engine
