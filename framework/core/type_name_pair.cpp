/*
 * Validates, prints and hashes the type-and-name key.
 */
#include "framework/core/type_name_pair.h"

#include <functional>
#include <stdexcept>
#include <typeindex>

#include "framework/core/type_names.h"

namespace Zorvek::Runtime::Core {

TypeNamePair::TypeNamePair(const std::type_info* type, std::string_view name) : _type(type), _name(name) {
  if (!type) throw std::invalid_argument("Type is invalid.");
}

std::string TypeNamePair::ToString() const {
  // Reached by a default-constructed key, which skips the constructor's check.
  if (!_type) throw std::logic_error("Type is invalid.");
  std::string text = FullTypeName(*_type);
  if (!_name.empty()) text += "." + _name;
  return text;
}

std::size_t TypeNamePair::GetHashCode() const {
  if (!_type) throw std::logic_error("Type is invalid.");
  // type_index hashes the type itself, not the address of its type_info, so keys that Equals finds
  // equal hash alike.
  return std::hash<std::type_index>()(std::type_index(*_type)) ^ std::hash<std::string>()(_name);
}

}  // namespace Zorvek::Runtime::Core
