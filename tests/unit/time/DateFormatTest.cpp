/*
 * Checks FormatDate against one fixed afternoon, one pattern per table row, and against a few
 * moments built in place. Each row runs as its own test and prints its pattern, so a failure
 * points at the row. A pattern that cannot be written has to throw std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/time/DateFormat.h"

namespace pelloran {
namespace {

struct Pattern {
  const char* pattern;
  const char* text;
};
void PrintTo(const Pattern& c, std::ostream* out) { *out << '"' << c.pattern << '"'; }

// 5 June 2009, 14:07:09 and 1234567 ticks: every field differs from its neighbours.
const DateTime kAfternoon = DateTime::FromParts(2009, 6, 5, 14, 7, 9).AddTicks(1234567);

class DateFormatFields : public ::testing::TestWithParam<Pattern> {};

TEST_P(DateFormatFields, WriteTheMoment) { EXPECT_EQ(FormatDate(kAfternoon, GetParam().pattern), GetParam().text); }

// The number of repeated letters sets the width: y drops the century and the padding, so 2009
// gives 9, while yyyyy pads to 02009. Quotes and a backslash turn letters into plain text, so \d d
// gives "d 5".
INSTANTIATE_TEST_SUITE_P(
    DatePatterns, DateFormatFields,
    ::testing::Values(Pattern{"dd.MM.yyyy HH:mm", "05.06.2009 14:07"}, Pattern{"d/M/yy", "5/6/09"}, Pattern{"y", "9"},
                      Pattern{"yyy", "2009"}, Pattern{"yyyyy", "02009"}, Pattern{"H:m:s", "14:7:9"},
                      Pattern{"HH:mm:ss", "14:07:09"}, Pattern{"h:mm tt", "2:07 PM"}, Pattern{"hh t", "02 P"},
                      Pattern{"f", "1"}, Pattern{"fff", "123"}, Pattern{"fffffff", "1234567"},
                      Pattern{"yyyy-MM-ddTHH", "2009-06-05T14"}, Pattern{"'Expires at' dd.MM.", "Expires at 05.06."},
                      Pattern{"\"H\" H", "H 14"}, Pattern{"\\d d", "d 5"}, Pattern{"", ""}, Pattern{"# ,-", "# ,-"}));

TEST(DateFormatExpiry, WritesTheMissionExpiryLikeTheGame) {
  EXPECT_EQ(FormatDate(DateTime::FromParts(2024, 1, 16, 3), "dd.MM.yyyy HH:mm"), "16.01.2024 03:00");
}

// A twelve-hour clock has no hour 0: hours 0 and 12 both print as 12, and tt alone tells them
// apart.
TEST(DateFormatClock, MidnightAndNoonAreTwelveOnTheTwelveHourClock) {
  EXPECT_EQ(FormatDate(DateTime::FromParts(2024, 1, 16, 0, 5), "h:mm tt"), "12:05 AM");
  EXPECT_EQ(FormatDate(DateTime::FromParts(2024, 1, 16, 12, 5), "h:mm tt"), "12:05 PM");
  EXPECT_EQ(FormatDate(DateTime::FromParts(2024, 1, 16, 11, 59), "hh:mm tt"), "11:59 AM");
}

class DateFormatRejects : public ::testing::TestWithParam<const char*> {};

TEST_P(DateFormatRejects, PatternsItCannotWrite) {
  EXPECT_THROW(FormatDate(kAfternoon, GetParam()), std::invalid_argument);
}

// Eight f ask for more digits than a tick of 100 nanoseconds can fill.
INSTANTIATE_TEST_SUITE_P(DateBadPatterns, DateFormatRejects,
                         ::testing::Values("ddd", "MMMM", "HHH", "hhh", "mmm", "sss", "ttt", "ffffffff", "'unclosed",
                                           "dd \"open", "ends with \\"));

}  // namespace
}  // namespace pelloran
