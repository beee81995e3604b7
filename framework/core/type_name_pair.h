#pragma once

#include <any>
#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Zorvek::Runtime::Core {

/// The key of the state-machine and object-pool registries: a type and a name, so that several machines or
/// pools of one owner type live side by side. Its text form is the full name they report about themselves.
class TypeNamePair final {
 public:
  /// An empty key: equal to other empty keys, but without a text form or a hash, so never a map key.
  TypeNamePair() = default;
  explicit TypeNamePair(const std::type_info& type) : TypeNamePair(&type, std::string_view()) {}
  TypeNamePair(const std::type_info& type, std::string_view name) : TypeNamePair(&type, name) {}
  /// An absent name is the empty name.
  TypeNamePair(const std::type_info& type, const char* name) : TypeNamePair(&type, name) {}
  /// An empty type throws "Type is invalid.".
  TypeNamePair(const std::type_info* type, std::string_view name);
  TypeNamePair(const std::type_info* type, const char* name)
      : TypeNamePair(type, name ? std::string_view(name) : std::string_view()) {}

  template <typename T>
  static TypeNamePair Of(std::string_view name = {}) {
    return TypeNamePair(typeid(T), name);
  }

  /// Empty only for a key made without a constructor.
  const std::type_info* Type() const { return _type; }
  const std::string& Name() const { return _name; }

  /// The type's full name, then "." and the name when there is one.
  std::string ToString() const;
  std::size_t GetHashCode() const;
  /// Same type and the same name, letter case counting.
  bool Equals(const TypeNamePair& value) const {
    const bool sameType = _type && value._type ? *_type == *value._type : _type == value._type;
    return sameType && _name == value._name;
  }
  /// False unless the object holds a TypeNamePair.
  bool Equals(const std::any& obj) const {
    const auto* key = std::any_cast<TypeNamePair>(&obj);
    return key && Equals(*key);
  }
  bool operator==(const TypeNamePair& value) const { return Equals(value); }

 private:
  const std::type_info* _type = nullptr;
  std::string _name;
};

}  // namespace Zorvek::Runtime::Core

template <>
struct std::hash<Zorvek::Runtime::Core::TypeNamePair> {
  std::size_t operator()(const Zorvek::Runtime::Core::TypeNamePair& key) const { return key.GetHashCode(); }
};
