#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/data_node.h"

namespace Engine {

class Component;
class Entity;
class Object;
class World;
struct TypeInfo;

/// Where in a file a value sits, as a chain on the stack ("Character.weights.Rare", "rows[3].id"); made
/// into text only when an error needs it.
struct FieldPath {
  const FieldPath* parent = nullptr;
  std::string_view name;
  int index = -1;  // a list item when not negative

  FieldPath Child(std::string_view child) const { return {this, child, -1}; }
  FieldPath Item(int item) const { return {this, {}, item}; }
  std::string ToString() const;
};

/// Tells whether an address names an asset, for the checks of asset references.
class AssetLookup {
 public:
  virtual ~AssetLookup() = default;
  virtual bool Exists(std::string_view address) const = 0;
};

/// Finds what a reference names: an entity of the same file, by its id, in the scope of the file that
/// wrote the reference (each instance of a template is a scope of its own).
class RefLookup {
 public:
  struct Target {
    bool found = false;
    /// The entity, when the tree is being built; nullptr while a file is only checked.
    Entity* entity = nullptr;
    /// The component types the entity will have, for checks.
    std::vector<const TypeInfo*> types;
  };
  virtual ~RefLookup() = default;
  virtual Target Find(int scope, std::string_view id) const = 0;
};

/// What a field's reader needs besides the value.
struct ReadContext {
  ContentErrors* errors = nullptr;
  /// Null where references cannot appear (tables): a reference is then an error.
  const RefLookup* refs = nullptr;
  /// When set, asset references are checked against it.
  const AssetLookup* assets = nullptr;
  int scope = 0;
  /// The world the content is read for: a field whose value comes from one of its systems (a sprite from
  /// the renderer's atlases) finds it here. Null when the content is read for no world.
  World* world = nullptr;

  void Fail(const DataNode& at, const FieldPath& path, std::string_view expected) const;
  void Fail(const DataNode& at, const FieldPath& path, std::string_view expected, std::string_view found) const;
};

/// What a field's writer needs: the id under which a referenced object is written (empty: not written).
struct WriteContext {
  std::function<std::string(const Object&)> idOf;
};

/// What a field's copy needs: the clone's object for each original inside the cloned tree.
struct CopyContext {
  const std::unordered_map<const Object*, Object*>* remap = nullptr;
  Object* Remapped(const Object* original) const;
};

/// How one kind of value (a float, a list of enums, a reference...) is read, written and copied.
class FieldKind {
 public:
  virtual ~FieldKind() = default;
  /// "a number", "one of Calm, Angry": what an error says was expected.
  virtual std::string Expected() const = 0;
  /// Reads the node into the value, or reports why not (the value is then left as it was).
  virtual void Read(const DataNode& node, void* value, const ReadContext& context, const FieldPath& path) const = 0;
  virtual DataNode Write(const void* value, const WriteContext& context) const = 0;
  virtual void Copy(const void* from, void* to, const CopyContext& context) const = 0;
};

/// Marks a field that every file must give a value, checked when a template is checked and a table read:
/// `fields.Add("btnStart", &StartView::btnStart, Engine::Required);`. Code that uses such a field needs no
/// null check for it.
struct RequiredField {};
inline constexpr RequiredField Required{};

/// One authored field: its name, its kind and where it lives in its owner.
struct FieldInfo {
  std::string name;
  const FieldKind* kind = nullptr;
  /// The field inside an owner. A component owner is passed as its Component*, any other as itself.
  std::function<void*(void*)> access;
  /// A file that leaves the field out, or writes it `~` or "", is in error.
  bool required = false;

  void* In(void* owner) const { return access(owner); }
  const void* In(const void* owner) const { return access(const_cast<void*>(owner)); }
};

/// The authored fields of a type, in declaration order (a base's fields first).
class FieldTable {
 public:
  void Add(FieldInfo field);
  void Append(const FieldTable& other);
  const FieldInfo* Find(std::string_view name) const;
  const std::vector<FieldInfo>& All() const { return _fields; }
  bool Empty() const { return _fields.empty(); }
  /// "dashDistance, dashSpeed".
  std::string Names() const;

  /// Reads a map of field values into the owner, reporting unknown fields, bad values and required fields
  /// left out. A `reserved` key (the `type:` of a record chosen by its kind) is left to the caller.
  void Read(const DataNode& node, void* owner, const ReadContext& context, const FieldPath& path,
            std::string_view reserved = {}) const;
  /// Reports each required field that the map `node` (the component's or the row's) leaves out or leaves
  /// empty; `given(field)` is the value written for it, or nullptr.
  void CheckRequired(const DataNode& node, const ReadContext& context, const FieldPath& path,
                     const std::function<const DataNode*(const FieldInfo&)>& given) const;
  /// Every field, as a map in declaration order.
  DataNode Write(const void* owner, const WriteContext& context) const;
  void Copy(const void* from, void* to, const CopyContext& context) const;

 private:
  std::vector<FieldInfo> _fields;
};

template <typename V>
const FieldKind& KindOf();

/// What a type's static Describe fills in: `fields.Add("dashSpeed", &AbilityDash::dashSpeed);`.
template <typename T>
class Fields {
 public:
  explicit Fields(FieldTable& table) : _table(table) {}

  template <typename V, typename C>
    requires std::is_base_of_v<C, T>
  Fields& Add(std::string name, V C::* member) {
    _table.Add({std::move(name), &KindOf<V>(), [member](void* owner) -> void* { return &(Owner(owner)->*member); }});
    return *this;
  }
  /// A field that every file must give (see RequiredField).
  template <typename V, typename C>
    requires std::is_base_of_v<C, T>
  Fields& Add(std::string name, V C::* member, RequiredField) {
    _table.Add(
        {std::move(name), &KindOf<V>(), [member](void* owner) -> void* { return &(Owner(owner)->*member); }, true});
    return *this;
  }

  /// Takes in the fields of a plain base record (component bases are taken in by their registration).
  template <typename Base>
    requires std::is_base_of_v<Base, T>
  Fields& Include();

  static T* Owner(void* owner) {
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(static_cast<Component*>(owner));
    } else {
      return static_cast<T*>(owner);
    }
  }

 private:
  FieldTable& _table;
};

/// A type that declares its authored fields with `static void Describe(Engine::Fields<T>&)`.
template <typename T>
concept Described = requires(Fields<T>& fields) { T::Describe(fields); };

/// The fields of a plain record type, built once from its Describe.
template <Described T>
const FieldTable& FieldTableOf() {
  static const FieldTable table = [] {
    FieldTable made;
    Fields<T> fields(made);
    T::Describe(fields);
    return made;
  }();
  return table;
}

template <typename T>
template <typename Base>
  requires std::is_base_of_v<Base, T>
Fields<T>& Fields<T>::Include() {
  for (const FieldInfo& field : FieldTableOf<Base>().All()) {
    FieldInfo copy = field;
    copy.access = [inner = field.access](void* owner) -> void* {
      if constexpr (std::is_base_of_v<Component, T>) {
        return inner(owner);
      } else {
        return inner(static_cast<Base*>(static_cast<T*>(owner)));
      }
    };
    _table.Add(std::move(copy));
  }
  return *this;
}

/// Placed after a record type in its header (at global scope), says that the code reading, writing and
/// copying its fields is compiled once, in the .cpp file that holds ENGINE_FIELDS_INSTANCE(Type); a file that
/// registers or loads twenty tables then compiles none of their fields. Types are written in full.
#define ENGINE_FIELDS_ELSEWHERE(Type)                                         \
  extern template const ::Engine::FieldTable& ::Engine::FieldTableOf<Type>(); \
  extern template const ::Engine::FieldKind& ::Engine::KindOf<Type>()
#define ENGINE_FIELDS_INSTANCE(Type)                                   \
  template const ::Engine::FieldTable& ::Engine::FieldTableOf<Type>(); \
  template const ::Engine::FieldKind& ::Engine::KindOf<Type>()

/// The component's authored fields, as a pointer to pass to FieldInfo::In.
inline void* FieldOwner(Component& component) { return static_cast<void*>(&component); }
inline const void* FieldOwner(const Component& component) { return static_cast<const void*>(&component); }

/// Whether one of the types is, or derives from, the registered type `wanted`; true when `wanted` was never
/// registered, since nothing can then be checked.
bool AnyTypeIsA(const std::vector<const TypeInfo*>& types, const std::type_info& wanted);
/// The registered simple name of a type, or its C++ name.
std::string TypeLabel(const std::type_info& type);

}  // namespace Engine

#include "engine/content/field_kinds.h"
