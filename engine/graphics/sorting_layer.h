#pragma once

#include <array>
#include <string_view>

namespace Engine {

/// One of the fixed sorting layers that order drawing, back to front: "Bottom", "Default", "Objects",
/// "ObjectsFront", "Foreground", "UI". Its id is its place in that order.
struct SortingLayer {
  static constexpr std::array<std::string_view, 6> kNames{"Bottom",       "Default",    "Objects",
                                                          "ObjectsFront", "Foreground", "UI"};
  static constexpr int kDefault = 1;

  int id = kDefault;

  /// The layer of that name; throws std::invalid_argument naming the allowed ones otherwise.
  static SortingLayer Named(std::string_view name);
  /// The id of the layer of that name, or -1.
  static int IdOf(std::string_view name);
  std::string_view Name() const;

  constexpr bool operator==(const SortingLayer&) const = default;
};

}  // namespace Engine
