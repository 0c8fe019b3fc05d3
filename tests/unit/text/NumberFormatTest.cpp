/*
 * Checks digit grouping from a table of values with a comma, then with other separators, and
 * finally with the separator taken from the process locale. Only the last test depends on the
 * locale, and it sets it first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>

#include "platform/text/NumberFormat.h"

namespace pelloran {
namespace {

struct Grouped {
  long long value;
  const char* text;
};
// Shows the number in test output, where GoogleTest would otherwise dump the bytes of the struct.
void PrintTo(const Grouped& c, std::ostream* out) { *out << c.value; }

class NumberFormatGroups : public ::testing::TestWithParam<Grouped> {};

TEST_P(NumberFormatGroups, UseAGroupOfThreeDigits) { EXPECT_EQ(FormatNumber(GetParam().value, ","), GetParam().text); }

// The values sit on both sides of each new group, such as 999 and 1000. With -114 the sign must
// not count as a digit, which would give "-,114". LLONG_MIN has no positive counterpart in long
// long, so it cannot simply be negated before formatting.
INSTANTIATE_TEST_SUITE_P(NumberValues, NumberFormatGroups,
                         ::testing::Values(Grouped{0, "0"}, Grouped{7, "7"}, Grouped{999, "999"},
                                           Grouped{1000, "1,000"}, Grouped{30000, "30,000"}, Grouped{100000, "100,000"},
                                           Grouped{999999, "999,999"}, Grouped{1000000, "1,000,000"},
                                           Grouped{1234567, "1,234,567"}, Grouped{-114, "-114"},
                                           Grouped{-1234, "-1,234"}, Grouped{-100000, "-100,000"},
                                           Grouped{INT_MAX, "2,147,483,647"},
                                           Grouped{LLONG_MAX, "9,223,372,036,854,775,807"},
                                           Grouped{LLONG_MIN, "-9,223,372,036,854,775,808"}));

TEST(NumberFormatSeparator, AnyLocaleSeparatorGoesBetweenTheGroups) {
  EXPECT_EQ(FormatNumber(1234567, "."), "1.234.567");
  EXPECT_EQ(FormatNumber(-1234567, "'"), "-1'234'567");
  // The no-break space takes two bytes in UTF-8, so the separator has to be inserted as a whole
  // string.
  EXPECT_EQ(FormatNumber(1234567, "\u00a0"), "1\u00a0234\u00a0567");  // several bytes
  EXPECT_EQ(FormatNumber(999, "."), "999");
}

TEST(NumberFormatSeparator, TheCLocaleHasNoneSoACommaIsUsed) {
  // This changes the locale of the whole process, and without it the result would depend on what
  // was set before.
  ASSERT_NE(std::setlocale(LC_NUMERIC, "C"), nullptr);
  EXPECT_EQ(GroupSeparator(), ",");
  EXPECT_EQ(FormatNumber(1234567), "1,234,567");
  EXPECT_EQ(FormatNumber(0), "0");
}

}  // namespace
}  // namespace pelloran
