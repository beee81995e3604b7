#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/content/type_catalogue.h"

namespace Zorvek::Runtime::Core {

/// Makes plain objects (reporters, procedures) of types named in authored data. A type enters the engine's
/// type catalogue under its full name, so that AssemblyHelper::GetType finds it, with the bases it may be
/// made as (which must be in the catalogue already):
///   Activator::Register<ConsoleReporter, IReporter>("Game::ConsoleReporter");
class Activator final {
 public:
  Activator() = delete;

  template <typename T, typename... As>
  static const Engine::TypeInfo& Register(std::string fullName) {
    static_assert((std::is_base_of_v<As, T> && ...), "a type is made only as one of its bases");
    const Engine::TypeInfo& info = Engine::TypeCatalogue::Get().Register<T, As...>(std::move(fullName));
    Creators& creators = Table()[typeid(T)];
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      creators.creatable = true;
      creators.as[typeid(T)] = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
      (creators.as.emplace(typeid(As),
                           [] { return std::shared_ptr<void>(std::static_pointer_cast<As>(std::make_shared<T>())); }),
       ...);
    }
    return info;
  }

  /// A new object of the type, made with its parameterless constructor, as a Base; null when the type
  /// cannot be made (abstract, no such constructor, or never registered here). Throws std::bad_cast when it
  /// can be made but is no Base.
  template <typename Base>
  static std::shared_ptr<Base> CreateInstance(const Engine::TypeInfo& type) {
    auto found = Table().find(type.id);
    if (found == Table().end() || !found->second.creatable) return nullptr;
    auto as = found->second.as.find(typeid(Base));
    if (as == found->second.as.end()) throw std::bad_cast();
    return std::static_pointer_cast<Base>(as->second());
  }

 private:
  struct Creators {
    bool creatable = false;
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>()>> as;
  };
  static std::unordered_map<std::type_index, Creators>& Table() {
    static std::unordered_map<std::type_index, Creators> table;
    return table;
  }
};

}  // namespace Zorvek::Runtime::Core
