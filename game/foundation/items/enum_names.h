#pragma once

#include <span>

#include "engine/content/enum_names.h"

namespace Models {

/// The members of an enum as both content files and saved JSON name them: one list, declared once in
/// Engine::EnumNames, serves the tables' reader and the JSON keys (through a DescribeEnum beside the enum).
template <Engine::NamedEnum E>
constexpr std::span<const Engine::EnumMember<E>> NamesOf() {
  return Engine::EnumNames<E>::members;
}

}  // namespace Models
