#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Engine {

template <typename E>
struct EnumMember {
  std::string_view name;
  E value;
};

/// The authored names of an enum's members, declared once beside the enum:
///
///     template <> struct Engine::EnumNames<Mood> {
///       static constexpr Engine::EnumMember<Mood> members[] = {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}};
///     };
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::members; };

/// The member's name, or empty when the value has none.
template <NamedEnum E>
std::string_view EnumName(E value) {
  for (const auto& member : EnumNames<E>::members) {
    if (member.value == value) return member.name;
  }
  return {};
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& member : EnumNames<E>::members) {
    if (member.name == name) return member.value;
  }
  return std::nullopt;
}

/// "Calm, Angry": the names an authored value may take, for error messages.
template <NamedEnum E>
std::string EnumAllowedNames() {
  std::string names;
  for (const auto& member : EnumNames<E>::members) {
    if (!names.empty()) names += ", ";
    names += member.name;
  }
  return names;
}

}  // namespace Engine
