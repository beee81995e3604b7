/*
 * Finds registered types by full name, by simple name or in registration order, while lookups by
 * type id go to RegisteredTypes. Register builds an entry, finds its bases through Require, runs
 * CheckBases on it and only then calls Add. Add hands the entry to RegisteredTypes and indexes the
 * stored one by pointer, so stored entries must keep their address as long as the catalogue is
 * used.
 */
#include "engine/content/type_catalogue.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/scene/component.h"

namespace Engine {

TypeCatalogue& TypeCatalogue::Get() {
  static TypeCatalogue catalogue;
  return catalogue;
}

const TypeInfo* TypeCatalogue::Find(std::type_index id) const { return RegisteredTypes::Get().Find(id); }

const TypeInfo* TypeCatalogue::FindByName(std::string_view name) const {
  if (auto it = _byFullName.find(std::string(name)); it != _byFullName.end()) return it->second;
  auto [first, last] = _bySimpleName.equal_range(std::string(name));
  // Two types may share a simple name, and then neither is picked: with A::Door and B::Door
  // registered, "Door" gives nullptr while "A::Door" still matches above.
  if (first == last || std::next(first) != last) return nullptr;
  return first->second;
}

std::vector<const TypeInfo*> TypeCatalogue::AllNamed(std::string_view simpleName) const {
  std::vector<const TypeInfo*> named;
  for (const TypeInfo* type : _order) {
    if (type->simpleName == simpleName) named.push_back(type);
  }
  return named;
}

const TypeInfo& TypeCatalogue::Add(std::unique_ptr<TypeInfo> info) {
  // "Engine::Light" splits at offset 6, so the simple name starts at 8 and is "Light".
  const auto separator = info->fullName.rfind("::");
  info->simpleName = separator == std::string::npos ? info->fullName : info->fullName.substr(separator + 2);
  // Tested before anything is stored, so a refused duplicate leaves the indexes as they were.
  if (_byFullName.contains(info->fullName)) {
    throw std::logic_error(fmt::format("two types are registered as {}", info->fullName));
  }
  const TypeInfo& added = RegisteredTypes::Get().Add(std::move(info));
  _byFullName.emplace(added.fullName, &added);
  _bySimpleName.emplace(added.simpleName, &added);
  _order.push_back(&added);
  return added;
}

const TypeInfo& TypeCatalogue::Require(std::type_index base, std::type_index derived) const {
  if (auto* found = Find(base)) return *found;
  throw std::logic_error(fmt::format("register the base {} before {}", base.name(), derived.name()));
}

}  // namespace Engine

namespace Engine {

void TypeCatalogue::CheckBases(const TypeInfo& added) const {
  auto refuse = [](const TypeInfo& derived, const TypeInfo& base) {
    throw std::logic_error(
        fmt::format("register {} with its base {}: it derives from it, and its clones would "
                    "drop the base's fields",
                    derived.fullName, base.fullName));
  };
  // The new type as the derived side: matches is a dynamic_cast, so it needs a live instance to
  // test.
  if (added.create) {
    const std::unique_ptr<Component> scratch = added.create();
    for (const TypeInfo* other : _order) {
      if (other->fields && other->matches && other->matches(*scratch) && !added.IsA(*other)) refuse(added, *other);
    }
  }
  // The reverse case, where a type registered earlier derives from the new one.
  if (added.fields && added.matches) {
    for (const TypeInfo* other : _order) {
      if (!other->create || other->IsA(added)) continue;
      const std::unique_ptr<Component> scratch = other->create();
      if (added.matches(*scratch)) refuse(*other, added);
    }
  }
}

}  // namespace Engine
