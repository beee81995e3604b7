#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/zorvek_behaviour.h"

namespace Tools {

/// Texts of run times for the debug log ("02:05.250") and back. The component itself does nothing.
class TimeHelper final : public Zorvek::Runtime::Core::ZorvekBehaviour {
 public:
  /// Seconds as "hh:mm:ss.SSS", "mm:ss.SSS", "ss.SSS", "ss", "hh:mm:ss" or "mm:ss", by the parts asked
  /// for; nothing for any other choice of parts. Minutes are the total when hours are not shown.
  static std::optional<std::string> FloatToTimeString(float t, bool displayHours, bool displayMinutes,
                                                      bool displaySeconds, bool displayMilliseconds);
  /// "hh:mm:ss:SSS" (the last separator may be a point) as seconds; std::invalid_argument for a text of
  /// another shape. A field that is no number adds nothing.
  static float TimeStringToFloat(std::string_view text);
};

}  // namespace Tools
