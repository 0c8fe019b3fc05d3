/*
 * Checks how a day is stored as ISO text and compared with the present. IsoDayText writes the
 * midnight of the current day, ParseIsoDay reads a text back as a local day or none, and
 * IsNewDayDue decides from the stored text whether a new day has begun. Every test sets Berlin
 * time first, since the local day depends on the zone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "platform/time/IsoDate.h"
#include "unit/time/DateTimePrinter.h"
#include "unit/time/ScopedTimeZone.h"

namespace pelloran {
namespace {

// The name becomes part of the test name, so it must be unique in the table and hold only letters,
// digits and underscores.
struct DayCase {
  const char* name;
  std::string text;
  std::optional<DateTime> day;  // in Berlin
};
std::string CaseName(const ::testing::TestParamInfo<DayCase>& param) { return param.param.name; }
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

class ParseIsoDayTest : public ::testing::TestWithParam<DayCase> {};

TEST_P(ParseIsoDayTest, ReadsTheLocalDayOrNone) {
  const ScopedTimeZone zone = ScopedTimeZone::Berlin();
  EXPECT_EQ(ParseIsoDay(GetParam().text), GetParam().day);
}

// The last two texts are well formed but leave the calendar once converted: midnight on 1 January
// of year 1 at +14:00 is 10:00 UTC the day before, and 23:00 on the last day of 9999 at -14:00 is
// 13:00 UTC in year 10000.
INSTANTIATE_TEST_SUITE_P(
    StoredTexts, ParseIsoDayTest,
    ::testing::Values(DayCase{"Midnight", "2024-01-15T00:00:00.0000000+01:00", DateTime::FromParts(2024, 1, 15)},
                      DayCase{"LateInTheDay", "2024-01-15T23:59:59.9999999+01:00", DateTime::FromParts(2024, 1, 15)},
                      DayCase{"SummerOffset", "2024-07-01T00:00:00.0000000+02:00", DateTime::FromParts(2024, 7, 1)},
                      // Midnight in Kolkata is the evening before in Berlin.
                      DayCase{"OtherZoneMovesTheDay", "2024-01-15T00:00:00.0000000+05:30",
                              DateTime::FromParts(2024, 1, 14)},
                      DayCase{"Empty", "", std::nullopt}, DayCase{"Word", "yesterday", std::nullopt},
                      DayCase{"NoMonth13", "2024-13-01T00:00:00.0000000+01:00", std::nullopt},
                      DayCase{"NoFeb30", "2024-02-30T00:00:00.0000000+01:00", std::nullopt},
                      DayCase{"DateOnly", "2024-01-15", std::nullopt},
                      DayCase{"TrailingText", "2024-01-15T00:00:00.0000000+01:00x", std::nullopt},
                      DayCase{"BeforeTheCalendar", "0001-01-01T00:00:00.0000000+14:00", std::nullopt},
                      DayCase{"AfterTheCalendar", "9999-12-31T23:00:00.0000000-14:00", std::nullopt}),
    CaseName);

TEST(IsoDayText, WritesTodaysMidnightAndReadsBackAsToday) {
  const ScopedTimeZone zone = ScopedTimeZone::Berlin();
  const DateTime now = DateTime::FromParts(2024, 1, 15, 17, 45, 12);
  EXPECT_EQ(IsoDayText(now), "2024-01-15T00:00:00.0000000+01:00");
  EXPECT_EQ(ParseIsoDay(IsoDayText(now)), now.Date());
}

// A text that cannot be read counts as no stored day, so it makes a new day due instead of
// blocking it.
TEST(IsNewDayDue, DueOnlyForNoDayOrAnEarlierDay) {
  const ScopedTimeZone zone = ScopedTimeZone::Berlin();
  const DateTime now = DateTime::FromParts(2024, 1, 15, 0, 30);
  EXPECT_TRUE(IsNewDayDue("", now));
  EXPECT_TRUE(IsNewDayDue("not a date", now));
  EXPECT_TRUE(IsNewDayDue("2024-01-14T00:00:00.0000000+01:00", now));
  EXPECT_FALSE(IsNewDayDue("2024-01-15T00:00:00.0000000+01:00", now));
  EXPECT_FALSE(IsNewDayDue("2024-01-16T00:00:00.0000000+01:00", now)) << "a clock set back waits for the stored day";
}

}  // namespace
}  // namespace pelloran
