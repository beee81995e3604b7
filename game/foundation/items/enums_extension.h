#pragma once

#include <fmt/format.h>

#include <string>
#include <type_traits>

#include "engine/content/enum_names.h"
#include "game/foundation/items/attribute_type.h"
#include "game/foundation/items/extensions.h"

namespace Models {

/// The display name of any enum member of the game, as every screen shows grades, parts, entries and
/// attributes.
class EnumsExtension final {
 public:
  EnumsExtension() = delete;

  /// The member's description text, or its name when it has none ("Exp"); a number that names no member
  /// gives its decimal text.
  template <Engine::NamedEnum E>
  static std::string Description(E value) {
    if constexpr (requires { Extensions::DescriptionOf(value); }) {
      const std::string_view text = Extensions::DescriptionOf(value);
      if (!text.empty()) return std::string(text);
    } else if constexpr (std::is_same_v<E, Enums::AttributeType>) {
      const std::string_view text = AttributeDescription(value);
      if (!text.empty()) return std::string(text);
    }
    const std::string_view name = Engine::EnumName(value);
    if (!name.empty()) return std::string(name);
    return fmt::format("{}", static_cast<std::underlying_type_t<E>>(value));
  }

  /// The attribute's display name, or empty for Invalid, Exp, Invincible and MaximumValue.
  static std::string_view AttributeDescription(Enums::AttributeType type);
};

}  // namespace Models
