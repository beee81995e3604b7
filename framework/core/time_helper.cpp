/*
 * Converts Unix seconds to calendar fields and back, and formats dates and durations as text.
 * TimeZone decides how a second maps to a local date, and "now" comes from the clock passed in.
 */
#include "framework/core/time_helper.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace Zorvek::Runtime::Core {
namespace {

// std::tm counts years from 1900 and months from 0, so 125 and 0 become 2025 and 1.
DateTime FromTm(const std::tm& tm, bool isLocal) {
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, isLocal};
}

// Puts the sign outside the padding: -5 gives "-05", where a plain width of 2 would give "-5".
std::string TwoDigits(long long value) {
  return value < 0 ? fmt::format("-{:02}", -value) : fmt::format("{:02}", value);
}

}  // namespace

DateTime TimeZone::ToLocal(std::int64_t unixSeconds) const {
  std::tm tm{};
  if (_machine) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    localtime_r(&t, &tm);
  } else {
    // Shifting the second first lets the UTC breakdown yield local fields: with an offset of 3600,
    // second 0 reads 01:00:00.
    const std::time_t t = static_cast<std::time_t>(unixSeconds + _offset);
    gmtime_r(&t, &tm);
  }
  return FromTm(tm, true);
}

std::int64_t TimeHelper::DateTime2Unix(const DateTime& date) {
  std::tm tm{};
  tm.tm_year = date.year - 1900;
  tm.tm_mon = date.month - 1;
  tm.tm_mday = date.day;
  tm.tm_hour = date.hour;
  tm.tm_min = date.minute;
  tm.tm_sec = date.second;
  // timegm applies no zone, and isLocal is not consulted.
  return static_cast<std::int64_t>(timegm(&tm));
}

DateTime TimeHelper::Unix2DateTime(std::int64_t timestamp, const TimeZone& zone) { return zone.ToLocal(timestamp); }

std::string TimeHelper::Unix2DateStr(const DateTime& dateTime, Engine::Clock& clock, const TimeZone& zone) {
  if (dateTime.day == Now(clock, zone).day) return fmt::format("{:02}:{:02}", dateTime.hour, dateTime.minute);
  return fmt::format("{:02}/{:02}/{:04}", dateTime.month, dateTime.day, dateTime.year);
}

std::string TimeHelper::TimeCountdownUntil(std::int64_t timestamp, Engine::Clock& clock) {
  const std::int64_t left = timestamp - Timestamp(clock);
  // A target equal to now passes this test and still formats as "00:00:00".
  if (left < 0) return "00:00:00";
  return TimeSpan2Str(static_cast<double>(left));
}

// Casts drop fractions, so 59.9 s shows 59 seconds. Hours are not wrapped at 24.
std::string TimeHelper::TimeSpan2Str(double totalSeconds) {
  const auto hours = static_cast<long long>(totalSeconds / 3600);
  const auto minutes = static_cast<long long>(std::fmod(totalSeconds / 60, 60));
  const auto seconds = static_cast<long long>(std::fmod(totalSeconds, 60));
  return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

}  // namespace Zorvek::Runtime::Core
