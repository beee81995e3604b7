#pragma once

// Records chosen in a file by their `type:` (behaviour-tree nodes, abilities, attack phases, buffs, quest
// targets, actions): a base record type, the family of its registered kinds, and the field kind of
// std::unique_ptr<Base>. Included by field_kinds.h.
//
//     Engine::Subtypes<Ai::Node>::Register<Ai::Wait>("Wait");
//     ...
//     root: {type: Wait, seconds: 2}
//
// A kind declares its fields with a static Describe like any record and takes in its base's with
// `fields.Include<Base>()`; a kind without a Describe of its own has its base's fields.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <fmt/format.h>

#include "engine/content/fields.h"

namespace Engine {

/// The kinds of a base record type that a file may name in `type:`.
template <typename Base>
class Subtypes final {
  static_assert(std::has_virtual_destructor_v<Base>, "a base of kinds has a virtual destructor");

 public:
  struct Entry {
    std::string name;
    std::type_index id = typeid(void);
    std::function<std::unique_ptr<Base>()> create;
    /// The kind's object as the owner its fields expect.
    void* (*owner)(Base*) = nullptr;
    FieldTable fields;
  };

  /// Registers the kind T under `name`; registering it again does nothing. Two kinds of one name, a kind
  /// whose fields lack its base's, or a field named `type`, throw.
  template <typename T>
  static void Register(std::string name) {
    static_assert(std::is_base_of_v<Base, T> && !std::is_abstract_v<T> && std::is_default_constructible_v<T>,
                  "a kind derives from its base and can be made");
    for (const auto& entry : Entries()) {
      if (entry->id == typeid(T)) return;
      if (entry->name == name) throw std::logic_error(fmt::format("two kinds are registered as {}", name));
    }
    auto entry = std::make_unique<Entry>();
    entry->name = std::move(name);
    entry->id = typeid(T);
    entry->create = [] { return std::unique_ptr<Base>(new T()); };
    entry->owner = [](Base* object) -> void* { return static_cast<T*>(object); };
    Fields<T> fields(entry->fields);
    if constexpr (Described<T>) {
      T::Describe(fields);
    } else if constexpr (Described<Base>) {
      fields.template Include<Base>();
    }
    if constexpr (Described<Base>) {
      for (const FieldInfo& field : FieldTableOf<Base>().All()) {
        if (!entry->fields.Find(field.name)) {
          throw std::logic_error(
              fmt::format("the kind {} lacks its base's field {} (its Describe takes in the "
                          "base with fields.Include)",
                          entry->name, field.name));
        }
      }
    }
    if (entry->fields.Find("type")) {
      throw std::logic_error(fmt::format("the kind {} has a field named type, which names the kind", entry->name));
    }
    Entries().push_back(std::move(entry));
  }

  static const Entry* Find(std::string_view name) {
    for (const auto& entry : Entries()) {
      if (entry->name == name) return entry.get();
    }
    return nullptr;
  }
  static const Entry* Find(std::type_index id) {
    for (const auto& entry : Entries()) {
      if (entry->id == id) return entry.get();
    }
    return nullptr;
  }
  /// "Sequence, Selector, Wait", in the order registered.
  static std::string Names() {
    std::string names;
    for (const auto& entry : Entries()) names += (names.empty() ? "" : ", ") + entry->name;
    return names;
  }

 private:
  static std::vector<std::unique_ptr<Entry>>& Entries() {
    static std::vector<std::unique_ptr<Entry>> entries;
    return entries;
  }
};

/// A record of one of Base's kinds, written as a map whose `type:` names the kind, then the kind's fields;
/// `~` or nothing for none. Its OnAfterLoad, when Base has one, runs once its fields are read or copied.
template <typename Base>
class SubtypeKind final : public FieldKind {
 public:
  using Family = Subtypes<Base>;

  std::string Expected() const override { return "a map whose type is " + AllowedTypes(); }
  void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const override {
    auto& object = *static_cast<std::unique_ptr<Base>*>(value);
    if (node.IsNull()) {
      object.reset();
      return;
    }
    if (!node.IsMap()) {
      context.Fail(node, path, Expected());
      return;
    }
    const DataNode* type = node.Find("type");
    if (!type) {
      context.Fail(node, path.Child("type"), AllowedTypes(), "nothing");
      return;
    }
    const typename Family::Entry* entry = type->IsScalar() ? Family::Find(type->text) : nullptr;
    if (!entry) {
      context.Fail(*type, path.Child("type"), AllowedTypes());
      return;
    }
    std::unique_ptr<Base> made = entry->create();
    const std::size_t before = context.errors ? context.errors->Size() : 0;
    entry->fields.Read(node, entry->owner(made.get()), context, path, "type");
    if (context.errors && context.errors->Size() != before) return;
    AfterLoad(*made);
    object = std::move(made);
  }
  DataNode Write(const void* value, const WriteContext& context) const override {
    const auto& object = *static_cast<const std::unique_ptr<Base>*>(value);
    if (!object) return {};
    DataNode map = DataNode::Map();
    const typename Family::Entry* entry = Family::Find(typeid(*object));
    // A kind made in code but never registered is written by its C++ name, which does not read back: the
    // checker reports it.
    map.Set("type", DataNode::Scalar(entry ? entry->name : TypeLabel(typeid(*object))));
    if (!entry) return map;
    DataNode fields = entry->fields.Write(entry->owner(object.get()), context);
    for (std::size_t i = 0; i < fields.keys.size(); ++i) {
      map.keys.push_back(std::move(fields.keys[i]));
      map.items.push_back(std::move(fields.items[i]));
    }
    return map;
  }
  void Copy(const void* from, void* to, const CopyContext& context) const override {
    const auto& source = *static_cast<const std::unique_ptr<Base>*>(from);
    auto& target = *static_cast<std::unique_ptr<Base>*>(to);
    if (!source) {
      target.reset();
      return;
    }
    const typename Family::Entry* entry = Family::Find(typeid(*source));
    if (!entry)
      throw std::logic_error(
          fmt::format("{} is not a registered kind, so it cannot be copied", TypeLabel(typeid(*source))));
    std::unique_ptr<Base> made = entry->create();
    entry->fields.Copy(entry->owner(source.get()), entry->owner(made.get()), context);
    AfterLoad(*made);
    target = std::move(made);
  }

 private:
  static std::string AllowedTypes() {
    const std::string names = Family::Names();
    return names.empty() ? "a registered kind (none are registered)" : "one of " + names;
  }
  static void AfterLoad(Base& object) {
    if constexpr (requires { object.OnAfterLoad(); }) object.OnAfterLoad();
  }
};

}  // namespace Engine
