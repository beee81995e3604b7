#pragma once

#include "engine/content/enum_names.h"

namespace Engine {

/// How a tween's progress is shaped. A tween that names none eases out quadratically (`OutQuad`): it starts
/// at full speed and settles, which suits most interface motion.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InCirc, OutCirc, InOutCirc };

inline constexpr Ease kDefaultEase = Ease::OutQuad;

template <>
struct EnumNames<Ease> {
  static constexpr EnumMember<Ease> members[] = {{"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},
                                                 {"OutQuad", Ease::OutQuad},       {"InOutQuad", Ease::InOutQuad},
                                                 {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
                                                 {"InOutCubic", Ease::InOutCubic}, {"InCirc", Ease::InCirc},
                                                 {"OutCirc", Ease::OutCirc},       {"InOutCirc", Ease::InOutCirc}};
};

/// The eased progress for a linear progress `t` in [0, 1]; 0 and 1 map to themselves.
float Evaluate(Ease ease, float t);

}  // namespace Engine
