/*
 * Checks the calendar arithmetic of DateTime, which counts ticks of 100 nanoseconds from midnight
 * on 1 January of year 1. FromParts turns a date and time into ticks, and the part readers must
 * give the same values back. Other tests cover parts out of range, adding days and seconds, and
 * the signed distance between two moments. No time zone is involved.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "DateTimePrinter.h"
#include "platform/time/DateTime.h"

namespace pelloran {
namespace {

// Walks every day of the calendar in order: each must be exactly one day after the one before
// and read back as the year, month and day it was built from.
TEST(DateTimeCalendar, EveryDayFromYearOneToNineThousandNineHundredNinetyNineIsOneDayAfterTheLast) {
  // The running total starts at 0 for the first day and is never reset, so an error in any month
  // length or leap year shows at the first day after it. ASSERT ends the walk there; EXPECT could
  // repeat the failure for millions of days.
  int64_t expectedTicks = 0;
  for (int year = 1; year <= 9999; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DateTime::DaysInMonth(year, month); ++day) {
        const DateTime t = DateTime::FromParts(year, month, day);
        ASSERT_EQ(t.ticks, expectedTicks) << year << "-" << month << "-" << day;
        ASSERT_EQ(t.Year(), year);
        ASSERT_EQ(t.Month(), month);
        ASSERT_EQ(t.Day(), day);
        expectedTicks += DateTime::kTicksPerDay;
      }
    }
  }
}

// Years divisible by 100 are leap years only when 400 divides them too: 1900 has 28 days in
// February, 2000 has 29.
TEST(DateTimeCalendar, LeapYearsFollowTheGregorianRules) {
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2024, 4), 30);
  EXPECT_EQ(DateTime::DaysInMonth(2024, 12), 31);
}

// Days count from Sunday as 0 to Saturday as 6. The row at 23:59 shows that the time of day does
// not move the weekday.
TEST(DateTimeCalendar, KnownDatesFallOnTheirWeekdays) {
  EXPECT_EQ(DateTime::MinValue().DayOfWeek(), 1);                      // Monday
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1).DayOfWeek(), 4);           // Thursday
  EXPECT_EQ(DateTime::FromParts(2000, 1, 1).DayOfWeek(), 6);           // Saturday
  EXPECT_EQ(DateTime::FromParts(2024, 1, 14, 23, 59).DayOfWeek(), 0);  // Sunday
  EXPECT_EQ(DateTime::FromParts(2024, 1, 16, 3).DayOfWeek(), 2);       // Tuesday
}

// The constant is used to move between Unix time and ticks, so it must match what the calendar
// code computes for the same date.
TEST(DateTimeCalendar, UnixEpochConstantIsNineteenSeventy) {
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1).ticks, DateTime::kUnixEpochTicks);
}

// Each part has a different value, so swapped readers would show. Date() drops the time and keeps
// the day.
TEST(DateTimeParts, TimeOfDayReadsBackWhatWasBuilt) {
  const DateTime t = DateTime::FromParts(2024, 2, 29, 23, 58, 57, 456);
  EXPECT_EQ(t.Hour(), 23);
  EXPECT_EQ(t.Minute(), 58);
  EXPECT_EQ(t.Second(), 57);
  EXPECT_EQ(t.Millisecond(), 456);
  EXPECT_EQ(t.Date(), DateTime::FromParts(2024, 2, 29));
  EXPECT_EQ(DateTime::MinValue().ticks, 0);
}

// The fields stand in the order of the FromParts arguments, and the rows below fill them by
// position.
struct BadParts {
  int year, month, day, hour, minute, second, millisecond;
};
void PrintTo(const BadParts& c, std::ostream* out) {
  *out << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second << "."
       << c.millisecond;
}

class DateTimeBadParts : public ::testing::TestWithParam<BadParts> {};

TEST_P(DateTimeBadParts, Throw) {
  const BadParts p = GetParam();
  EXPECT_THROW(DateTime::FromParts(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond),
               std::out_of_range);
}

// Each row has exactly one part out of range, so the exception can come from that part alone. 29
// February 2023 and 31 April need the real month length, not a fixed limit of 31.
INSTANTIATE_TEST_SUITE_P(DateOutOfRange, DateTimeBadParts,
                         ::testing::Values(BadParts{0, 1, 1, 0, 0, 0, 0}, BadParts{10000, 1, 1, 0, 0, 0, 0},
                                           BadParts{2024, 0, 1, 0, 0, 0, 0}, BadParts{2024, 13, 1, 0, 0, 0, 0},
                                           BadParts{2023, 2, 29, 0, 0, 0, 0}, BadParts{2024, 4, 31, 0, 0, 0, 0},
                                           BadParts{2024, 1, 0, 0, 0, 0, 0}, BadParts{2024, 1, 1, 24, 0, 0, 0},
                                           BadParts{2024, 1, 1, 0, 60, 0, 0}, BadParts{2024, 1, 1, 0, 0, 60, 0},
                                           BadParts{2024, 1, 1, 0, 0, 0, 1000}, BadParts{2024, 1, 1, -1, 0, 0, 0}));

// The time of day is kept across the step. 2024 is a leap year, so 366 days lead from one New Year
// to the next.
TEST(DateTimeArithmetic, AddDaysCrossesMonthsLeapDaysAndYears) {
  EXPECT_EQ(DateTime::FromParts(2024, 2, 28, 7).AddDays(1), DateTime::FromParts(2024, 2, 29, 7));
  EXPECT_EQ(DateTime::FromParts(2024, 2, 29).AddDays(1), DateTime::FromParts(2024, 3, 1));
  EXPECT_EQ(DateTime::FromParts(2023, 12, 31, 12).AddDays(1), DateTime::FromParts(2024, 1, 1, 12));
  EXPECT_EQ(DateTime::FromParts(2024, 1, 1).AddDays(-1), DateTime::FromParts(2023, 12, 31));
  EXPECT_EQ(DateTime::FromParts(2024, 1, 1).AddDays(366), DateTime::FromParts(2025, 1, 1));
}

// 0.00000006 seconds is 0.6 of a tick and becomes 1; 0.00000004 is 0.4 and becomes 0. Values such
// as 1.7 have no exact binary form, and cutting instead of rounding could lose a tick.
TEST(DateTimeArithmetic, AddSecondsRoundsToTheNearestTick) {
  const DateTime start = DateTime::FromParts(2024, 1, 16);
  EXPECT_EQ(start.AddSeconds(10).ticks - start.ticks, 100'000'000);
  EXPECT_EQ(start.AddSeconds(1.7).ticks - start.ticks, 17'000'000);
  EXPECT_EQ(start.AddSeconds(0.00000006).ticks - start.ticks, 1);
  EXPECT_EQ(start.AddSeconds(0.00000004).ticks - start.ticks, 0);
  EXPECT_EQ(start.AddSeconds(-2.5).ticks - start.ticks, -25'000'000);
  EXPECT_EQ(start.AddSeconds(86400), start.AddDays(1));
}

// 90 seconds plus 5,000,000 ticks, half a second, makes 90.5; the sign turns when the two moments
// are swapped.
TEST(DateTimeArithmetic, SecondsSinceIsSignedAndKeepsTheFraction) {
  const DateTime a = DateTime::FromParts(2024, 1, 16, 3);
  const DateTime b = a.AddTicks(DateTime::kTicksPerSecond * 90 + 5'000'000);
  EXPECT_DOUBLE_EQ(b.SecondsSince(a), 90.5);
  EXPECT_DOUBLE_EQ(a.SecondsSince(b), -90.5);
  EXPECT_LT(a, b);
  EXPECT_EQ(a.Date(), b.Date());
}

}  // namespace
}  // namespace pelloran
