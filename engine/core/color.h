#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// A colour with alpha, each channel in [0, 1]: as authored ("#RRGGBB", "#RRGGBBAA" or [r, g, b, a]), as
/// components hold it and as vertices are tinted by it.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  /// From 0xRRGGBB and an alpha in [0, 1].
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
            static_cast<float>(rgb & 0xff) / 255.0f, alpha};
  }
  /// "#RRGGBB" or "#RRGGBBAA" (either case); empty for any other text.
  static std::optional<Color> FromHex(std::string_view text);
  /// "#RRGGBBAA", each channel rounded to the nearest of 256 steps.
  std::string ToHex() const;
  /// True when every channel is exactly one of the 256 steps, so that ToHex loses nothing.
  bool IsExactInHex() const;

  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

/// A colour as the four bytes a vertex carries.
struct Color32 {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  static constexpr std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>((v <= 0 ? 0.0f : v >= 1 ? 1.0f : v) * 255.0f + 0.5f);
  }
  static constexpr Color32 From(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }
  constexpr bool operator==(const Color32&) const = default;
};

}  // namespace Engine
