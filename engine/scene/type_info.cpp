/*
 * Keeps the process-wide map from C++ types to their registered descriptions, and answers
 * derivation questions by walking base links recursively.
 */
#include "engine/scene/type_info.h"

#include <stdexcept>

#include <fmt/format.h>

namespace Engine {

bool TypeInfo::IsA(const TypeInfo& other) const {
  // Types compare by address, which works because the registry holds one TypeInfo for each C++
  // type.
  if (this == &other) return true;
  for (const TypeInfo* base : bases) {
    if (base->IsA(other)) return true;
  }
  return false;
}

RegisteredTypes& RegisteredTypes::Get() {
  static RegisteredTypes types;
  return types;
}

const TypeInfo* RegisteredTypes::Find(std::type_index id) const {
  auto it = _byId.find(id);
  return it == _byId.end() ? nullptr : it->second.get();
}

const TypeInfo& RegisteredTypes::Add(std::unique_ptr<TypeInfo> info) {
  const TypeInfo* raw = info.get();
  if (!_byId.emplace(raw->id, std::move(info)).second) {
    throw std::logic_error(fmt::format("{} is registered twice", raw->fullName));
  }
  return *raw;
}

}  // namespace Engine
