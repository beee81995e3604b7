#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A colour of four floats from 0 to 1, as authored ("#RRGGBB", "#RRGGBBAA" or [r, g, b, a]) and drawn.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  bool operator==(const Color&) const = default;

  /// "#RRGGBB" or "#RRGGBBAA" (either case); empty for any other text.
  static std::optional<Color> FromHex(std::string_view text);
  /// "#RRGGBBAA", each channel rounded to the nearest of 256 steps.
  std::string ToHex() const;
  /// True when every channel is exactly one of the 256 steps, so that ToHex loses nothing.
  bool IsExactInHex() const;
};

}  // namespace Engine
