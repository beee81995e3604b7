#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;
class FieldTable;
class Object;

/// Each original object of a cloned tree with its copy, for pointing references inside the copy.
using CloneMap = std::unordered_map<const Object*, Object*>;

/// What the engine knows of one registered type: its names, its bases and how to make and copy one. Types
/// are registered, with their authored fields, through the type catalogue (engine/content/type_catalogue.h);
/// the scene finds them here by their C++ type.
struct TypeInfo {
  std::string fullName;    // "Zorvek::Runtime::Managers::AudioManager"
  std::string simpleName;  // "AudioManager"
  std::type_index id = typeid(void);
  /// The same type as a std::type_info, for keys made from it.
  const std::type_info* type = &typeid(void);
  std::vector<const TypeInfo*> bases;
  /// Makes a new component of this type; empty for abstract types and interfaces.
  std::function<std::unique_ptr<Component>()> create;
  /// Copies a component of this type; empty when the type cannot be copied.
  std::function<std::unique_ptr<Component>(const Component&)> copy;
  /// The authored fields (engine/content/fields.h): the bases' first, then those of the type's own static
  /// Describe; null when it has none. Loading, cloning and checking go through them; a type with fields is
  /// copied field by field.
  std::shared_ptr<const FieldTable> fields;
  /// Copies the authored fields of `from` into `to`, both of this type, a reference to an object of a cloned
  /// tree going to its copy in `clones`; empty when the type has no fields.
  std::function<void(const Component& from, Component& to, const CloneMap& clones)> copyFields;
  /// True when a component is of this type or derives from it; empty for types that are not components.
  std::function<bool(const Component&)> matches;

  /// True when this is `other` or derives from it.
  bool IsA(const TypeInfo& other) const;
};

/// Every registered type by its C++ type: what a component's Type() reads. It owns the types; the type
/// catalogue adds each one as it registers it.
class RegisteredTypes final {
 public:
  static RegisteredTypes& Get();

  const TypeInfo* Find(std::type_index id) const;
  /// Takes a newly registered type; one registered twice under the same C++ type throws.
  const TypeInfo& Add(std::unique_ptr<TypeInfo> info);

 private:
  std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> _byId;
};

}  // namespace Engine
