/*
 * Keeps the list of task types that Register fills through Add and that both lookups scan from the
 * front.
 */
#include "engine/behaviour/task_types.h"

#include <algorithm>

namespace Engine {

std::vector<std::unique_ptr<TaskType>>& TaskTypes::All() {
  // Built on the first call, so a registration during static initialisation finds it ready; the
  // unique_ptr elements keep returned references valid as the list grows.
  static std::vector<std::unique_ptr<TaskType>> types;
  return types;
}

const TaskType& TaskTypes::Add(std::unique_ptr<TaskType> type) {
  if (Find(type->name)) throw std::logic_error("two task types are named " + type->name);
  All().push_back(std::move(type));
  return *All().back();
}

const TaskType* TaskTypes::Find(std::string_view name) {
  for (const auto& type : All()) {
    if (type->name == name) return type.get();
  }
  return nullptr;
}

const TaskType* TaskTypes::Find(std::type_index id) {
  for (const auto& type : All()) {
    if (type->id == id) return type.get();
  }
  return nullptr;
}

std::string TaskTypes::Names() {
  std::vector<std::string_view> names;
  for (const auto& type : All()) {
    // An abstract base has no create, so a tree could not make one.
    if (type->create) names.push_back(type->name);
  }
  std::sort(names.begin(), names.end());
  std::string text;
  for (std::string_view name : names) {
    if (!text.empty()) text += ", ";
    text += name;
  }
  return text;
}

}  // namespace Engine
