// Unix seconds, local dates and time texts, with the clock and the zone handed in.
#include "framework/core/time_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/clock.h"

namespace {

using Zorvek::Runtime::Core::DateTime;
using Zorvek::Runtime::Core::TimeHelper;
using Zorvek::Runtime::Core::TimeZone;

constexpr std::int64_t kNewYear2026 = 1767225600;  // 2026-01-01 00:00:00 UTC
// The offset is in seconds east of UTC, so zones to the west are negative.
const TimeZone kChina = TimeZone::FixedOffset(8 * 3600);

// The cases sit on edges. One second before the UTC new year is 07:59:59 in China, already 2026
// there, while five hours west of UTC the new year's second is still 19:00 on 31 December 2025.
// The last case is a leap day in a century year.
TEST(TimeHelpers, UnixSecondsBecomeLocalDatesInTheZoneHandedIn) {
  struct Case {
    std::int64_t unix;
    TimeZone zone;
    DateTime local;
  };
  const std::vector<Case> cases = {
      {0, TimeZone::Utc(), {1970, 1, 1, 0, 0, 0, true}},
      {kNewYear2026, TimeZone::Utc(), {2026, 1, 1, 0, 0, 0, true}},
      {kNewYear2026, kChina, {2026, 1, 1, 8, 0, 0, true}},
      {kNewYear2026 - 1, kChina, {2026, 1, 1, 7, 59, 59, true}},
      {kNewYear2026, TimeZone::FixedOffset(-5 * 3600), {2025, 12, 31, 19, 0, 0, true}},
      {951782400, TimeZone::Utc(), {2000, 2, 29, 0, 0, 0, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unix);
    EXPECT_EQ(TimeHelper::Unix2DateTime(c.unix, c.zone), c.local);
  }
}

// DateTime2Unix takes no zone and counts the fields as if they were UTC. Going to a date and back
// therefore returns the same second only when the date was made with UTC.
TEST(TimeHelpers, ADateIsTakenAtFaceValue) {
  EXPECT_EQ(TimeHelper::DateTime2Unix({2026, 1, 1, 0, 0, 0, false}), kNewYear2026);
  // A local date gives local seconds: eight hours ahead of the Unix second in China.
  EXPECT_EQ(TimeHelper::DateTime2Unix(TimeHelper::Unix2DateTime(kNewYear2026, kChina)), kNewYear2026 + 8 * 3600);
  EXPECT_EQ(TimeHelper::DateTime2Unix(TimeHelper::Unix2DateTime(kNewYear2026 + 12345, TimeZone::Utc())),
            kNewYear2026 + 12345);
}

TEST(TimeHelpers, NowComesFromTheClock) {
  Engine::ManualClock clock(kNewYear2026);
  // The half second is dropped: 90.5 becomes 90, which is 00:01:30 past the hour.
  clock.Advance(90.5);
  EXPECT_EQ(TimeHelper::Timestamp(clock), kNewYear2026 + 90);
  EXPECT_EQ(TimeHelper::Now(clock, kChina), (DateTime{2026, 1, 1, 8, 1, 30, true}));
}

// Only the day of the month is compared, so 16 February shows a time when today is 16 March. The
// zone decides which day today is, but the date itself is not shifted: 09:05 stays 09:05.
TEST(TimeHelpers, ADateTextIsTheTimeWhenTheDayOfMonthIsTodays) {
  // 2026-03-15 23:30 UTC is already the 16th in China.
  Engine::ManualClock clock(1773617400);
  struct Case {
    const char* name;
    DateTime date;
    TimeZone zone;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"today", {2026, 3, 16, 9, 5, 0, true}, kChina, "09:05"},
      {"the same day of another month", {2026, 2, 16, 21, 30, 0, true}, kChina, "21:30"},
      {"another day", {2026, 3, 14, 21, 30, 0, true}, kChina, "03/14/2026"},
      {"today in China is tomorrow in UTC", {2026, 3, 16, 9, 5, 0, true}, TimeZone::Utc(), "03/16/2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TimeHelper::Unix2DateStr(c.date, clock, c.zone), c.text);
  }
}

// A target that is now or already past gives zeros, not a negative time. 3725 seconds are 1 × 3600
// + 2 × 60 + 5, or 01:02:05. Hours do not roll over into days, so 100 hours stay 100, and
// fractions are cut off, so 59.9 shows 59.
TEST(TimeHelpers, CountdownsAndSpansAreHoursMinutesAndSeconds) {
  Engine::ManualClock clock(kNewYear2026);
  EXPECT_EQ(TimeHelper::TimeCountdownUntil(kNewYear2026 - 10, clock), "00:00:00");
  EXPECT_EQ(TimeHelper::TimeCountdownUntil(kNewYear2026, clock), "00:00:00");
  EXPECT_EQ(TimeHelper::TimeCountdownUntil(kNewYear2026 + 3725, clock), "01:02:05");
  EXPECT_EQ(TimeHelper::TimeSpan2Str(3725), "01:02:05");
  EXPECT_EQ(TimeHelper::TimeSpan2Str(100 * 3600), "100:00:00");
  EXPECT_EQ(TimeHelper::TimeSpan2Str(59.9), "00:00:59");
  EXPECT_EQ(TimeHelper::TimeSpan2Str(0), "00:00:00");
}

}  // namespace
