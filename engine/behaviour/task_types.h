#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/behaviour/behaviour_task.h"
#include "engine/content/fields.h"

namespace Engine {

/// What the engine knows of one registered task type: its name, its authored fields and how to make one.
struct TaskType {
  std::string name;
  std::type_index id = typeid(void);
  bool condition = false;
  std::function<std::unique_ptr<BehaviourTask>()> create;
  /// The authored fields, a base's first; the owner passed to them is the task as a BehaviourTask*.
  FieldTable fields;
};

/// The task types a tree file may name by `type:`.
class TaskTypes final {
 public:
  /// Registers T under `name` with its registered task bases (their fields come first). Registering again
  /// returns the first registration.
  template <typename T, typename... Bases>
  static const TaskType& Register(std::string name);
  static const TaskType* Find(std::string_view name);
  static const TaskType* Find(std::type_index id);
  /// The registered names, sorted, "Bite, Chase" (for errors).
  static std::string Names();

 private:
  static const TaskType& Add(std::unique_ptr<TaskType> type);
  static std::vector<std::unique_ptr<TaskType>>& All();
};

template <typename T, typename... Bases>
const TaskType& TaskTypes::Register(std::string name) {
  static_assert(std::is_base_of_v<BehaviourTask, T>, "a task type derives from ActionTask or ConditionTask");
  if (const TaskType* found = Find(typeid(T))) return *found;
  auto type = std::make_unique<TaskType>();
  type->name = std::move(name);
  type->id = typeid(T);
  type->condition = std::is_base_of_v<ConditionTask, T>;
  if constexpr (!std::is_abstract_v<T>) {
    type->create = [] { return std::unique_ptr<BehaviourTask>(new T()); };
  }
  auto addBase = [&](std::type_index base) {
    const TaskType* registered = Find(base);
    if (!registered) throw std::logic_error("register a task's base before the task: " + type->name);
    for (const FieldInfo& field : registered->fields.All()) {
      if (!type->fields.Find(field.name)) type->fields.Add(field);
    }
  };
  (addBase(typeid(Bases)), ...);
  if constexpr (Described<T>) {
    FieldTable own;
    Fields<T> fields(own);
    T::Describe(fields);
    for (FieldInfo field : own.All()) {
      field.access = [inner = field.access](void* owner) -> void* {
        return inner(static_cast<T*>(static_cast<BehaviourTask*>(owner)));
      };
      type->fields.Add(std::move(field));
    }
  }
  return Add(std::move(type));
}

}  // namespace Engine
