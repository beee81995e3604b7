#pragma once

#include <string>
#include <typeinfo>

namespace Engine {
class Component;
}

namespace Zorvek::Runtime::Core {

/// A type's name for messages: the catalogue's simple name, else the demangled name without namespaces.
std::string SimpleTypeName(const std::type_info& type);
/// The catalogue's full name, else the demangled name.
std::string FullTypeName(const std::type_info& type);

}  // namespace Zorvek::Runtime::Core
