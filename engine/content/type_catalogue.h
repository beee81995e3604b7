#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/content/fields.h"
#include "engine/scene/type_info.h"

namespace Engine {

/// The field table of a component type registered with these bases; null when neither it nor a base has fields.
template <typename T>
std::shared_ptr<const FieldTable> ComponentFields(const std::vector<const TypeInfo*>& bases) {
  auto table = std::make_shared<FieldTable>();
  for (const TypeInfo* base : bases) {
    if (!base->fields) continue;
    // Two bases that share a base bring its fields twice; they are the same fields.
    for (const FieldInfo& field : base->fields->All()) {
      if (!table->Find(field.name)) table->Add(field);
    }
  }
  if constexpr (Described<T>) {
    Fields<T> fields(*table);
    T::Describe(fields);
  } else if (table->Empty()) {
    return nullptr;
  }
  return table;
}

/// The catalogue of component and interface types, for lookups and creation by type or by name: it registers
/// each type with its authored fields, which content reads, writes, copies and checks.
class TypeCatalogue final {
 public:
  static TypeCatalogue& Get();

  /// Registers T with its direct bases (which must be registered first). Registering twice returns the
  /// first registration. A registered base with fields that T leaves out throws.
  template <typename T, typename... Bases>
  const TypeInfo& Register(std::string fullName) {
    if (auto* found = Find(typeid(T))) return *found;
    auto info = std::make_unique<TypeInfo>();
    info->fullName = std::move(fullName);
    info->id = typeid(T);
    info->type = &typeid(T);
    (info->bases.push_back(&Require(typeid(Bases), typeid(T))), ...);
    if constexpr (std::is_base_of_v<Component, T>) {
      info->matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
      if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info->create = [] { return std::unique_ptr<Component>(new T()); };
      }
      info->fields = ComponentFields<T>(info->bases);
      if (info->fields && info->create) {
        info->copy = [fields = info->fields, create = info->create](const Component& c) {
          std::unique_ptr<Component> made = create();
          static_cast<T&>(*made).SetEnabled(static_cast<const T&>(c).Enabled());
          fields->Copy(FieldOwner(c), FieldOwner(*made), {});
          return made;
        };
        info->copyFields = [fields = info->fields](const Component& from, Component& to, const CloneMap& clones) {
          fields->Copy(FieldOwner(from), FieldOwner(to), CopyContext{&clones});
        };
      } else if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>) {
        info->copy = [](const Component& c) { return std::unique_ptr<Component>(new T(static_cast<const T&>(c))); };
      }
    }
    CheckBases(*info);
    return Add(std::move(info));
  }

  const TypeInfo* Find(std::type_index id) const;
  template <typename T>
  const TypeInfo* Find() const {
    return Find(typeid(T));
  }
  /// By full name, or by simple name when it is unique.
  const TypeInfo* FindByName(std::string_view name) const;
  /// Every type whose simple name this is: more than one when the simple name is ambiguous.
  std::vector<const TypeInfo*> AllNamed(std::string_view simpleName) const;
  const std::vector<const TypeInfo*>& All() const { return _order; }

 private:
  const TypeInfo& Add(std::unique_ptr<TypeInfo> info);
  const TypeInfo& Require(std::type_index base, std::type_index derived) const;
  /// Throws when the new type derives from a registered type with fields without naming it among its
  /// bases, or a registered type so derives from the new one: its clones would drop the base's fields.
  void CheckBases(const TypeInfo& added) const;

  std::unordered_map<std::string, const TypeInfo*> _byFullName;
  std::unordered_multimap<std::string, const TypeInfo*> _bySimpleName;
  std::vector<const TypeInfo*> _order;
};

}  // namespace Engine
