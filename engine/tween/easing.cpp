/*
 * Maps linear progress to eased progress with one closed formula per curve, each giving 0 at 0 and
 * 1 at 1.
 */
#include "engine/tween/easing.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float Evaluate(Ease ease, float t) {
  // The clamp also keeps the circular curves' square roots off negative numbers, which would give
  // NaN.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      // The halves meet at 0.5: the second gives -1 + 3 * 0.5 = 0.5.
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
      const float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
      const float u = 2 * t - 2;
      return 0.5f * (std::sqrt(1 - u * u) + 1);
    }
  }
  // Reached only by a value outside the enumerators, which then runs linearly.
  return t;
}

}  // namespace Engine
