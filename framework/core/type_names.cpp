/*
 * Names types for messages: the type catalogue is asked first, and a type it does not hold falls
 * back to its demangled C++ name.
 */
#include "framework/core/type_names.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/content/type_catalogue.h"

namespace Zorvek::Runtime::Core {
namespace {

std::string Demangle(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter. If it fails, the raw
  // name is returned.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

}  // namespace

std::string FullTypeName(const std::type_info& type) {
  if (auto* info = Engine::TypeCatalogue::Get().Find(type)) return info->fullName;
  return Demangle(type);
}

std::string SimpleTypeName(const std::type_info& type) {
  if (auto* info = Engine::TypeCatalogue::Get().Find(type)) return info->simpleName;
  std::string name = Demangle(type);
  // Namespaces go, template arguments stay: "Core::Pool<Game::Item>" -> "Pool<Game::Item>".
  const auto bracket = name.find('<');
  // Searching back from the bracket skips any "::" in the arguments, which would otherwise leave
  // "Item>". With no bracket, npos searches the whole name.
  const auto separator = name.rfind("::", bracket);
  return separator == std::string::npos ? name : name.substr(separator + 2);
}

}  // namespace Zorvek::Runtime::Core
