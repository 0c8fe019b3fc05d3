/*
 * Checks the ISO text form of local moments in both directions, along with LocalOffsetAt and
 * LocalFromUtc. ToIsoString writes seven fraction digits and the local offset; ParseIso turns a
 * text into local time, or gives nullopt when it is no valid moment. Both depend on the time zone
 * of the process, so tests with a fixed zone hold a ScopedTimeZone while they convert.
 */
#include <gtest/gtest.h>

#include "DateTimePrinter.h"
#include "ScopedTimeZone.h"
#include "platform/time/IsoDateText.h"
#include "platform/time/LocalOffset.h"

namespace pelloran {
namespace {

// The text serves twice: as the expected output for the local moment and as the input that must
// read back to it.
struct Written {
  DateTime local;
  const char* text;
};
void PrintTo(const Written& c, std::ostream* out) { *out << c.text; }

// Leaving out the time gives midnight. Extra ticks are 100 nanoseconds each, so 1234567 becomes
// the fraction .1234567.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int64_t extraTicks = 0) {
  return DateTime::FromParts(y, mo, d, h, mi, s).AddTicks(extraTicks);
}

// Berlin switches to summer time at 02:00 on the last Sunday of March and back at 03:00
// on the last Sunday of October.
class DateIsoTextInBerlin : public ::testing::TestWithParam<Written> {
 protected:
  // As a fixture member the zone is set before the test body runs and put back when the fixture is
  // destroyed, even after a failed expectation.
  ScopedTimeZone zone_ = ScopedTimeZone::Berlin();
};

TEST_P(DateIsoTextInBerlin, WritesTheLocalOffsetAndReadsBackTheSameMoment) {
  EXPECT_EQ(ToIsoString(GetParam().local), GetParam().text);
  EXPECT_EQ(ParseIso(GetParam().text), GetParam().local);
}

// Rows sit on both sides of each clock change: on 31 March 01:59:59+01:00 is followed one second
// later by 03:00:00+02:00. The row with 7 ticks needs its leading zeros, .0000007, or it would
// read back as 0.7 seconds.
INSTANTIATE_TEST_SUITE_P(
    DateIsoMoments, DateIsoTextInBerlin,
    ::testing::Values(Written{At(2024, 1, 15), "2024-01-15T00:00:00.0000000+01:00"},
                      Written{At(2024, 7, 1, 12, 30, 45, 1234567), "2024-07-01T12:30:45.1234567+02:00"},
                      Written{At(2024, 3, 31, 1, 59, 59), "2024-03-31T01:59:59.0000000+01:00"},
                      Written{At(2024, 3, 31, 3), "2024-03-31T03:00:00.0000000+02:00"},
                      Written{At(2024, 10, 27, 1, 59, 59), "2024-10-27T01:59:59.0000000+02:00"},
                      // Shown twice that night; the standard-time reading is the one written.
                      Written{At(2024, 10, 27, 2, 30), "2024-10-27T02:30:00.0000000+01:00"},
                      Written{At(2024, 10, 27, 3), "2024-10-27T03:00:00.0000000+01:00"},
                      Written{At(2024, 2, 29, 23, 59, 59, 9999999), "2024-02-29T23:59:59.9999999+01:00"},
                      Written{At(2023, 12, 31, 23, 59, 59, 9999999), "2023-12-31T23:59:59.9999999+01:00"},
                      Written{At(2024, 1, 1), "2024-01-01T00:00:00.0000000+01:00"},
                      Written{At(2000, 6, 15, 8, 5, 3, 7), "2000-06-15T08:05:03.0000007+02:00"}));

struct Read {
  const char* text;
  DateTime local;
};
void PrintTo(const Read& c, std::ostream* out) { *out << c.text; }

class DateIsoReadInBerlin : public ::testing::TestWithParam<Read> {
 protected:
  ScopedTimeZone zone_ = ScopedTimeZone::Berlin();
};

TEST_P(DateIsoReadInBerlin, TurnsAnyOffsetIntoLocalTime) { EXPECT_EQ(ParseIso(GetParam().text), GetParam().local); }

// A text without an offset is taken as local time. Otherwise the offset is removed first:
// 06:00+07:00 on 15 January is 23:00 UTC on the 14th, which is midnight in Berlin. On 27 October
// both 00:30Z and 01:30Z become 02:30, because a local moment does not keep which of the two it
// was.
INSTANTIATE_TEST_SUITE_P(
    DateIsoTexts, DateIsoReadInBerlin,
    ::testing::Values(
        Read{"2024-01-15T00:00:00+01:00", At(2024, 1, 15)}, Read{"2024-01-15T00:00:00", At(2024, 1, 15)},
        Read{"2024-01-15T00:00:00.5", At(2024, 1, 15, 0, 0, 0, 5'000'000)},
        Read{"2024-01-14T23:00:00Z", At(2024, 1, 15)}, Read{"2024-01-15T06:00:00.0000000+07:00", At(2024, 1, 15)},
        Read{"2024-01-14T18:00:00.0000000-05:00", At(2024, 1, 15)}, Read{"2024-01-15T04:30:00+05:30", At(2024, 1, 15)},
        Read{"2024-07-01T10:00:00Z", At(2024, 7, 1, 12)}, Read{"2024-07-01T12:00:00+01:00", At(2024, 7, 1, 13)},
        Read{"2024-03-31T01:00:00Z", At(2024, 3, 31, 3)}, Read{"2024-10-27T00:30:00Z", At(2024, 10, 27, 2, 30)},
        Read{"2024-10-27T01:30:00Z", At(2024, 10, 27, 2, 30)}, Read{"2024-02-29T12:00:00+01:00", At(2024, 2, 29, 12)},
        Read{"2024-01-01T00:30:00+02:00", At(2023, 12, 31, 23, 30)}));

class DateIsoRejects : public ::testing::TestWithParam<const char*> {};

// No zone is set here, so the refusal must not depend on the zone the process runs in.
TEST_P(DateIsoRejects, TextThatIsNoMoment) { EXPECT_EQ(ParseIso(GetParam()), std::nullopt); }

// The form is strict: two-digit fields, a capital T and Z, a colon in the offset, one to seven
// digits after a point, and nothing before or after the text.
INSTANTIATE_TEST_SUITE_P(DateIsoBadTexts, DateIsoRejects,
                         ::testing::Values("", "2024-01-15", "abcd", "2024-1-15T00:00:00", "2024-01-15 00:00:00",
                                           "2024-13-01T00:00:00", "2023-02-29T00:00:00", "0000-01-01T00:00:00",
                                           "2024-01-15T24:00:00", "2024-01-15T00:60:00", "2024-01-15T00:00:60",
                                           "2024-01-15T00:00:00.", "2024-01-15T00:00:00.+01:00",
                                           "2024-01-15T00:00:00.12345678", "2024-01-15T00:00:00+1:00",
                                           "2024-01-15T00:00:00+0100", "2024-01-15T00:00:00+15:00",
                                           "2024-01-15T00:00:00+01:60", "2024-01-15T00:00:00+01:00x",
                                           "2024-01-15T00:00:00z", " 2024-01-15T00:00:00"));

// Midnight at +01:00 is 23:00 UTC on the 14th, and five hours less makes 18:00 in New York, still
// the 14th.
TEST(DateIsoTextZones, WestOfUtcTheOffsetIsNegative) {
  const ScopedTimeZone zone = ScopedTimeZone::NewYork();
  EXPECT_EQ(ToIsoString(At(2024, 1, 15)), "2024-01-15T00:00:00.0000000-05:00");
  EXPECT_EQ(ToIsoString(At(2024, 7, 1)), "2024-07-01T00:00:00.0000000-04:00");
  EXPECT_EQ(ParseIso("2024-01-15T00:00:00.0000000+01:00"), At(2024, 1, 14, 18));
}

// 18:30 UTC plus 5:30 is exactly midnight of the next day; an offset cut to whole hours would miss
// it.
TEST(DateIsoTextZones, HalfHourOffsetsKeepTheirMinutes) {
  const ScopedTimeZone zone = ScopedTimeZone::Kolkata();
  EXPECT_EQ(ToIsoString(At(2024, 1, 15)), "2024-01-15T00:00:00.0000000+05:30");
  EXPECT_EQ(ParseIso("2024-01-15T00:00:00.0000000+05:30"), At(2024, 1, 15));
  EXPECT_EQ(ParseIso("2024-01-14T18:30:00Z"), At(2024, 1, 15));
}

// The argument is local time and the result is in seconds east of UTC: 3600 for standard time,
// 7200 for summer time.
TEST(DateLocalOffset, MomentsSkippedOrRepeatedTakeStandardTime) {
  const ScopedTimeZone zone = ScopedTimeZone::Berlin();
  EXPECT_EQ(LocalOffsetAt(At(2024, 3, 31, 2, 30)), 3600);   // skipped when the clocks go forward
  EXPECT_EQ(LocalOffsetAt(At(2024, 10, 27, 2, 30)), 3600);  // shown twice when they go back
  EXPECT_EQ(LocalOffsetAt(At(2024, 10, 27, 1, 59, 59)), 7200);
  EXPECT_EQ(LocalOffsetAt(At(2024, 3, 31, 3)), 7200);
}

// Both changes happen at 01:00 UTC. In March the offset grows there, so local time jumps from
// 01:59:59 to 03:00; in October it shrinks, so 02:59:59 is followed by 02:00.
TEST(DateLocalOffset, UtcMomentsBecomeLocalOnTheirSideOfTheChange) {
  const ScopedTimeZone zone = ScopedTimeZone::Berlin();
  EXPECT_EQ(LocalFromUtc(At(2024, 3, 31, 0, 59, 59)), At(2024, 3, 31, 1, 59, 59));
  EXPECT_EQ(LocalFromUtc(At(2024, 3, 31, 1)), At(2024, 3, 31, 3));
  EXPECT_EQ(LocalFromUtc(At(2024, 10, 27, 0, 59, 59)), At(2024, 10, 27, 2, 59, 59));
  EXPECT_EQ(LocalFromUtc(At(2024, 10, 27, 1)), At(2024, 10, 27, 2));
}

}  // namespace
}  // namespace pelloran
