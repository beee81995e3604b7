#pragma once

#include <cstdint>
#include <glm/vec4.hpp>

namespace Zorvek::Runtime::Core {

/// Colours from packed values.
class ColorHelper final {
 public:
  ColorHelper() = delete;

  /// 0xAARRGGBB to r, g, b, a in [0, 1].
  static glm::vec4 Parse(std::uint32_t hex) {
    auto channel = [hex](int shift) { return static_cast<float>((hex >> shift) & 0xFFu) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
  }
};

}  // namespace Zorvek::Runtime::Core
