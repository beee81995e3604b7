#pragma once

#include <compare>
#include <cstdint>
#include <string>

#include "engine/platform/clock.h"

namespace Zorvek::Runtime::Core {

/// A calendar date and time of day, with whether it is local or UTC. The default, 0001-01-01 00:00:00,
/// is the empty date-time.
struct DateTime {
  int year = 1;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool isLocal = false;

  auto operator<=>(const DateTime&) const = default;
};

/// Where local dates are taken: the machine's zone, or a fixed offset from UTC (handed in by tests).
class TimeZone final {
 public:
  static TimeZone Machine() { return TimeZone(true, 0); }
  static TimeZone Utc() { return TimeZone(false, 0); }
  static TimeZone FixedOffset(int secondsEastOfUtc) { return TimeZone(false, secondsEastOfUtc); }

  /// The local date and time of a Unix second in this zone.
  DateTime ToLocal(std::int64_t unixSeconds) const;

 private:
  TimeZone(bool machine, int offset) : _machine(machine), _offset(offset) {}
  bool _machine;
  int _offset;
};

/// Unix seconds from the engine's clock and conversions between them, dates and time texts.
class TimeHelper final {
 public:
  TimeHelper() = delete;

  /// Now, in Unix seconds.
  static std::int64_t Timestamp(Engine::Clock& clock) { return clock.UnixSeconds(); }
  /// Now, as a local date in the zone.
  static DateTime Now(Engine::Clock& clock, const TimeZone& zone) { return Unix2DateTime(clock.UnixSeconds(), zone); }
  /// The date's seconds since 1970-01-01 00:00, taken at face value: a local date gives local seconds.
  static std::int64_t DateTime2Unix(const DateTime& date);
  /// The Unix second as a local date in the zone.
  static DateTime Unix2DateTime(std::int64_t timestamp, const TimeZone& zone);
  /// "HH:mm" when the date's day of month is today's (in the zone), otherwise "MM/dd/yyyy".
  static std::string Unix2DateStr(const DateTime& dateTime, Engine::Clock& clock, const TimeZone& zone);
  /// "hh:mm:ss" left until the Unix second; "00:00:00" once it has passed.
  static std::string TimeCountdownUntil(std::int64_t timestamp, Engine::Clock& clock);
  /// "hh:mm:ss" with at least two digits each: 3725 s gives "01:02:05", 100 hours "100:00:00".
  static std::string TimeSpan2Str(double totalSeconds);
};

}  // namespace Zorvek::Runtime::Core
