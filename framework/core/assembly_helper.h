#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/type_catalogue.h"

namespace Zorvek::Runtime::Core {

/// The program's catalogue of types, looked up by name (procedures and reporters named in authored data).
/// Backed by the engine's type catalogue: a type that may be looked up enters it with its full name.
class AssemblyHelper final {
 public:
  AssemblyHelper() = delete;

  /// Every catalogued type, in registration order.
  static std::vector<const Engine::TypeInfo*> GetTypes();
  /// Empties `results` and fills it as GetTypes does; throws for a missing list.
  static void GetTypes(std::vector<const Engine::TypeInfo*>* results);
  /// The type of that name, or nullptr. A name may use "::" or "." between namespaces and may carry a
  /// module qualification (", Module"). Found names are cached; a miss is looked up again next time.
  static const Engine::TypeInfo* GetType(std::string_view typeName);

  /// The sorted full names of the concrete types that are T or derive from it.
  template <typename T>
  static std::vector<std::string> GetTypeNames() {
    std::vector<std::string> names;
    const Engine::TypeInfo* base = Engine::TypeCatalogue::Get().Find<T>();
    if (!base) return names;
    for (const Engine::TypeInfo* type : Engine::TypeCatalogue::Get().All()) {
      if (type->create && type->IsA(*base)) names.push_back(type->fullName);
    }
    std::sort(names.begin(), names.end());  // full names are unique, so any sort is stable
    return names;
  }
};

}  // namespace Zorvek::Runtime::Core
