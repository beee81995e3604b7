/*
 * Converts colours between float channels and hex text. ToHex and IsExactInHex both round through
 * Step, so the check agrees with what is written.
 */
#include "engine/core/color.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace Engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Clamping comes first, so 1.5 gives 255 and not a three-digit hex number; 0.5 gives 127.5, which
// rounds to 128, or "80".
int Step(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  if (text[0] != '#') return std::nullopt;
  // Alpha keeps this 1 when the text has only six digits, as the loop then stops after three
  // channels.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    const int high = HexDigit(text[1 + i * 2]);
    const int low = HexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) return std::nullopt;
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToHex() const {
  return fmt::format("#{:02X}{:02X}{:02X}{:02X}", Step(r), Step(g), Step(b), Step(a));
}

bool Color::IsExactInHex() const {
  for (float channel : {r, g, b, a}) {
    // Divides just as FromHex does, so a parsed colour passes; 0.5 becomes 128 / 255, about 0.502,
    // and fails.
    if (static_cast<float>(Step(channel)) / 255.0f != channel) return false;
  }
  return true;
}

}  // namespace Engine
