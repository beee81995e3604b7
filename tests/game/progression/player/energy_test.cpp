// Energy against the wall clock, with the program closed and reopened at the times the test sets: whole
// periods recover, partial ones wait, the maximum caps the recovery but not energy items, and a clock set
// back takes nothing.
#include <gtest/gtest.h>

#include "tests/game/progression/player/record_fixture.h"

namespace RecordTests {
namespace {

using Energy = Record;

// The shipped tuning: one point every 300 s, up to 80.
constexpr int kPeriod = 300;
constexpr int kMaximum = 80;

TEST_F(Energy, ARestartCountsTheWholePeriodsSpentClosed) {
  struct Case {
    const char* what;
    int energy;
    std::int64_t stampAgo;  // seconds before the restart; negative: after it
    int expected;
    bool stampMoves;
  };
  const Case cases[] = {
      {"1000 s are three periods; the rest is dropped", 40, 1000, 43, true},
      {"299 s are no period yet", 40, 299, 40, false},
      {"a day caps at the maximum", 79, 86400, kMaximum, true},
      {"above the maximum only the stamp moves", 130, 86400, 130, true},
      {"a clock set back takes nothing", 40, -5000, 40, true},
      {"a clock set back a long way takes nothing either", 10, -400000000000, 10, true},
  };
  std::int64_t restartAt = kFirstStart;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restartAt += 100000;
    Settings().Set("KEY_ENERGY", c.energy);
    Settings().Set<std::int64_t>("KEY_ENERGY_RECOVER_TIME", Local(restartAt - c.stampAgo));
    Restart(restartAt);
    EXPECT_EQ(Player().Energy(), c.expected);
    const std::int64_t stamp = c.stampMoves ? Local(restartAt) : Local(restartAt - c.stampAgo);
    EXPECT_EQ(Player().EnergyRecoverTime(), stamp);
    EXPECT_EQ(Heard().energy.size(), c.expected != c.energy ? 1u : 0u);
    Commit();
    EXPECT_EQ(Stored("KEY_ENERGY_RECOVER_TIME"), std::to_string(stamp));
  }
}

TEST_F(Energy, TheRunningGameRecoversOnTheWallClockAlsoWhilePaused) {
  ASSERT_TRUE(Player().ConsumeEnergy(10));
  EXPECT_EQ(Player().Energy(), 70);
  EXPECT_EQ(Player().Exp(), 10) << "spent energy is experience";
  const std::int64_t stamp = Player().EnergyRecoverTime();
  // A paused game (time stopped) still checks every half period of real time; the wall clock has gone
  // 299 s further than the frames, so the next check finds the first whole period.
  World().Time().SetTimeScale(0);
  Clock().SetUnixSeconds(Now() + 299);
  RunSeconds(kPeriod * 0.5 + 1);
  EXPECT_EQ(Player().Energy(), 71);
  EXPECT_GE(Player().EnergyRecoverTime(), stamp + kPeriod);
  EXPECT_LE(Player().EnergyRecoverTime(), Local(Now()));
  EXPECT_EQ(Heard().energy.back(), 71);
}

TEST_F(Energy, SpendingRefusesMoreThanIsHeldAndGrantsWhatIsSpent) {
  Settings().Set("KEY_ENERGY", 19);
  Settings().Set<std::int64_t>("KEY_ENERGY_RECOVER_TIME", Local(kFirstStart));
  Restart(kFirstStart);
  struct Case {
    int spend;
    bool spent;
    int energy;
    int exp;
    std::size_t events;
  };
  const Case cases[] = {
      {20, false, 19, 0, 0},
      {-1, false, 19, 0, 0},
      {0, true, 19, 0, 0},
      {19, true, 0, 19, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spend);
    EXPECT_EQ(Player().ConsumeEnergy(c.spend), c.spent);
    EXPECT_EQ(Player().Energy(), c.energy);
    EXPECT_EQ(Player().Exp(), c.exp);
    EXPECT_EQ(Heard().energy.size(), c.events);
  }
  EXPECT_EQ(Player().EnergyRecoverTime(), Local(kFirstStart)) << "spending leaves the stamp";
  Commit();
  EXPECT_EQ(Holds("KEY_ENERGY"), "0") << "0 energy deletes the key";

  Player().IncreaseEnergy(0);
  Player().IncreaseEnergy(-3);
  EXPECT_EQ(Heard().energy.size(), 1u);
  Player().IncreaseEnergy(90);
  EXPECT_EQ(Player().Energy(), 90);
}

}  // namespace
}  // namespace RecordTests
