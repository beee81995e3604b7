/*
 * Looks types up by name in the engine's catalogue, with a cache in front. GetType tries the
 * cache, then Resolve, which accepts several spellings of a name.
 */
#include "framework/core/assembly_helper.h"

#include <stdexcept>
#include <unordered_map>

namespace Zorvek::Runtime::Core {
namespace {

std::unordered_map<std::string, const Engine::TypeInfo*>& CachedTypes() {
  static std::unordered_map<std::string, const Engine::TypeInfo*> cache;
  return cache;
}

std::string WithScopes(std::string_view dotted) {
  std::string name;
  for (char c : dotted) {
    if (c == '.') {
      name += "::";
    } else {
      name += c;
    }
  }
  return name;
}

// Tries the name as given, then without its module part, then with dots as scopes: "Game.Foo,
// Main" becomes "Game.Foo" and then "Game::Foo".
const Engine::TypeInfo* Resolve(std::string_view name) {
  auto& catalogue = Engine::TypeCatalogue::Get();
  if (auto* found = catalogue.FindByName(name)) return found;
  if (auto comma = name.find(','); comma != std::string_view::npos) name = name.substr(0, comma);
  if (auto* found = catalogue.FindByName(name)) return found;
  return catalogue.FindByName(WithScopes(name));
}

}  // namespace

std::vector<const Engine::TypeInfo*> AssemblyHelper::GetTypes() { return Engine::TypeCatalogue::Get().All(); }

void AssemblyHelper::GetTypes(std::vector<const Engine::TypeInfo*>* results) {
  if (!results) throw std::invalid_argument("Results is invalid.");
  *results = GetTypes();
}

const Engine::TypeInfo* AssemblyHelper::GetType(std::string_view typeName) {
  if (typeName.empty()) throw std::invalid_argument("Type name is invalid.");
  auto& cache = CachedTypes();
  if (auto found = cache.find(std::string(typeName)); found != cache.end()) return found->second;
  const Engine::TypeInfo* type = Resolve(typeName);
  // The key is the spelling asked for, so each spelling gets its own entry. A cached miss would
  // hide a type registered later.
  if (type) cache.emplace(std::string(typeName), type);
  return type;
}

}  // namespace Zorvek::Runtime::Core
