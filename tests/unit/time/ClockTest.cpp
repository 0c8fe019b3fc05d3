/*
 * Checks the game's sense of time, from clocks moved by hand to the conversion from UTC to local
 * time. Time hands out whichever clock was installed last, and a null one brings the system clock
 * back. The zone tests feed chosen UTC moments to LocalFromUtc, so they need no waiting. TZ and
 * the kept offset are shared by the whole process, so each zone test holds a ScopedTimeZone to put
 * them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "DateTimePrinter.h"
#include "ScopedTimeZone.h"
#include "platform/time/LocalOffset.h"
#include "platform/time/Time.h"

namespace pelloran {
namespace {

const DateTime kStart = DateTime::FromParts(2024, 1, 16, 3);

TEST(TimeVirtualClock, AdvancesByExactlyTheTicksItIsGiven) {
  VirtualClock clock(kStart);
  EXPECT_EQ(clock.Now(), kStart);
  // 600 such frames come to 100,000,200 ticks, and the sum must match to the last tick.
  constexpr int64_t kFrameTicks = 166'667;  // a 60 Hz frame, which no float step would hit exactly
  for (int frame = 0; frame < 600; ++frame) clock.Advance(kFrameTicks);
  EXPECT_EQ(clock.Now().ticks - kStart.ticks, 600 * kFrameTicks);
  clock.Advance(1);
  EXPECT_EQ(clock.Now().ticks - kStart.ticks, 600 * kFrameTicks + 1);
}

TEST(TimeVirtualClock, CanBeSetToAnyMomentIncludingAnEarlierOne) {
  VirtualClock clock(kStart);
  // 2024 is a leap year, so one more second crosses from 29 February into 1 March.
  clock.Set(DateTime::FromParts(2024, 2, 29, 23, 59, 59));
  clock.Advance(DateTime::kTicksPerSecond);
  EXPECT_EQ(clock.Now(), DateTime::FromParts(2024, 3, 1));
  clock.Set(DateTime::MinValue());
  EXPECT_EQ(clock.Now(), DateTime::MinValue());
}

class TimeSwitching : public ::testing::Test {
 protected:
  // The installed clocks are locals of the test bodies, so a later test must not find one still in
  // use.
  void TearDown() override { Time::Use(nullptr); }
};

TEST_F(TimeSwitching, TheGameReadsWhicheverClockIsInstalled) {
  VirtualClock first(kStart);
  VirtualClock second(kStart.AddDays(1));
  Time::Use(&first);
  EXPECT_EQ(Time::Now(), kStart);
  EXPECT_EQ(&Time::Current(), &first);
  // Moving the clock after installing it shows that Time reads the caller's object, not a copy.
  first.Advance(10 * DateTime::kTicksPerSecond);
  EXPECT_DOUBLE_EQ(Time::Now().SecondsSince(kStart), 10.0);
  Time::Use(&second);
  EXPECT_EQ(Time::Now(), kStart.AddDays(1));
}

TEST_F(TimeSwitching, NullGoesBackToTheSystemClock) {
  VirtualClock clock(kStart);
  Time::Use(&clock);
  Time::Use(nullptr);
  // The type tells the clocks apart; kStart too is later than the date below.
  EXPECT_NE(dynamic_cast<SystemClock*>(&Time::Current()), nullptr);
  EXPECT_GT(Time::Now(), DateTime::FromParts(2024, 1, 1));
}

double LocalSecondsNowByTheCLibrary() {
  // std::time gives whole seconds, up to one behind the clock, hence the 2 s tolerance in the
  // caller.
  const DateTime utc{DateTime::kUnixEpochTicks + static_cast<int64_t>(std::time(nullptr)) * DateTime::kTicksPerSecond};
  return static_cast<double>(LocalFromUtc(utc).ticks) / DateTime::kTicksPerSecond;
}

TEST(TimeSystemClock, ShowsTheWallClockOfTheProcessTimeZone) {
  const ScopedTimeZone utc = ScopedTimeZone::Utc();
  const DateTime inUtc = SystemClock().Now();
  EXPECT_NEAR(static_cast<double>(inUtc.ticks) / DateTime::kTicksPerSecond, LocalSecondsNowByTheCLibrary(), 2.0);
  // Nested on top of the UTC scope; destruction in reverse order restores UTC first, then the
  // original zone.
  const ScopedTimeZone kolkata = ScopedTimeZone::Kolkata();
  const DateTime inKolkata = SystemClock().Now();
  EXPECT_NEAR(inKolkata.SecondsSince(inUtc), 5.5 * 3600, 2.0);
}

// The clock keeps the zone's offset for a minute at a time; read second by second, as a
// running game reads it, it must still turn at the very second the zone or the day does.
struct Reading {
  const char* what;
  // A function, not a zone, so that TZ changes only when the case runs.
  ScopedTimeZone (*zone)();
  DateTime utcChange;
};
void PrintTo(const Reading& r, std::ostream* out) { *out << r.what; }

class TimeKeptOffset : public ::testing::TestWithParam<Reading> {};

TEST_P(TimeKeptOffset, EverySecondReadsAsTheZoneShowsIt) {
  const ScopedTimeZone zone = GetParam().zone();
  // Covers more than the kept minute on both sides of the change.
  for (int64_t second = -90; second <= 90; ++second) {
    const DateTime utc = GetParam().utcChange.AddSeconds(static_cast<double>(second));
    const int64_t unixSeconds = (utc.ticks - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond;
    EXPECT_EQ(LocalFromUtc(utc), utc.AddSeconds(static_cast<double>(LocalOffsetAtUtc(unixSeconds))))
        << second << " s from the change";
  }
}

// Changes are given in UTC: Kolkata's midnight, 5:30 ahead, falls at 18:30. The labels become test
// names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Time, TimeKeptOffset,
    ::testing::Values(Reading{"BerlinSpringForward", ScopedTimeZone::Berlin, DateTime::FromParts(2024, 3, 31, 1)},
                      Reading{"BerlinFallBack", ScopedTimeZone::Berlin, DateTime::FromParts(2024, 10, 27, 1)},
                      Reading{"NewYorkSpringForward", ScopedTimeZone::NewYork, DateTime::FromParts(2024, 3, 10, 7)},
                      Reading{"BerlinMidnight", ScopedTimeZone::Berlin, DateTime::FromParts(2024, 12, 31, 23)},
                      Reading{"KolkataMidnight", ScopedTimeZone::Kolkata, DateTime::FromParts(2024, 2, 28, 18, 30)}),
    [](const auto& reading) { return std::string(reading.param.what); });

// A zone that changes under a running game shows within a minute, or at once after a refresh
// (every scene load asks for one).
TEST(TimeKeptOffset, AChangedZoneShowsAfterAMinuteOrARefresh) {
  const ScopedTimeZone utc = ScopedTimeZone::Utc();
  const DateTime noon = DateTime::FromParts(2024, 1, 16, 12);
  EXPECT_EQ(LocalFromUtc(noon), noon);
  // POSIX counts west as positive, so -5:30 means ahead of UTC. No refresh follows, so the kept
  // offset stays in use.
  setenv("TZ", "IST-5:30", 1);
  EXPECT_EQ(LocalFromUtc(noon.AddSeconds(30)), noon.AddSeconds(30)) << "the minute already looked up";
  EXPECT_EQ(LocalFromUtc(noon.AddSeconds(60)), noon.AddSeconds(60 + 5.5 * 3600)) << "the next minute";
  setenv("TZ", "UTC0", 1);
  RefreshLocalOffset();
  // Second 61 shares its minute with the lookup at 60, so only the refresh can bring UTC back.
  EXPECT_EQ(LocalFromUtc(noon.AddSeconds(61)), noon.AddSeconds(61));
}

}  // namespace
}  // namespace pelloran
