/*
 * Pins down the decimal arithmetic: a number is a mantissa of up to 96 bits divided by a power of
 * ten, with 0 to 28 decimal places. Most tests compare text, because it shows the scale as well as
 * the value, while the comparison operators ignore the scale. A result that doesn't fit first
 * gives up decimal places, rounding to nearest with ties to even, and throws only when its whole
 * part is too large. The lamp tests show where this rounding reaches a visible count.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <stdexcept>

#include "platform/numeric/Decimal.h"

namespace pelloran {

// Failed expectations show the number, not its bytes.
static void PrintTo(const Decimal& d, std::ostream* os) { *os << d.ToString(); }

namespace {

// value / 10^scale for mantissas that fit 64 bits.
Decimal Dec(long long mantissa, int scale) {
  // The sign is stored apart from the magnitude. The mantissa must be above LLONG_MIN, whose
  // negation doesn't fit; that value is built with Decimal(LLONG_MIN) instead.
  const bool negative = mantissa < 0;
  const auto magnitude = static_cast<uint64_t>(negative ? -mantissa : mantissa);
  // The second argument holds the upper 32 bits of the mantissa, which is 0 for anything that fits
  // 64 bits.
  return Decimal::FromParts(magnitude, 0, negative, scale);
}

// 2^96 - 1 = 79228162514264337593543950335, the largest mantissa.
const Decimal kMax = Decimal::FromParts(~uint64_t{0}, ~uint32_t{0}, false, 0);

TEST(DecimalDivision, KeepsAsManyPlacesAsTheMantissaAllowsRoundedToNearest) {
  // Ends after 27 places: a 28th would need a mantissa near 1.43e29, beyond the limit of about
  // 7.9e28.
  const Decimal seventh = Decimal(100) / Decimal(7);
  EXPECT_EQ(seventh.ToString(), "14.285714285714285714285714286");
  // The rounded-up seventh is slightly too large, so dividing by it lands just below 7 and
  // truncates to 6.
  const Decimal back = Decimal(100) / seventh;
  EXPECT_EQ(back.ToString(), "6.9999999999999999999999999999");
  EXPECT_EQ(back.TruncateToInt64(), 6);
  // Here the limit of 28 places stops the division, not the size of the mantissa.
  EXPECT_EQ((Decimal(1) / Decimal(3)).ToString(), "0.3333333333333333333333333333");
  // The dropped digits start with a 5 and go on: above halfway, so up despite the even digit.
  EXPECT_EQ((Decimal(1) / Decimal(7)).ToString(), "0.1428571428571428571428571429");
  EXPECT_EQ((Decimal(2) / Decimal(3)).ToString(), "0.6666666666666666666666666667");
  // Rounding works on the magnitude, so a negative quotient mirrors the positive one.
  EXPECT_EQ((Decimal(-2) / Decimal(3)).ToString(), "-0.6666666666666666666666666667");
}

TEST(DecimalDivision, ExactQuotientsKeepOnlyThePlacesTheyNeed) {
  EXPECT_EQ((Decimal(1) / Decimal(4)).ToString(), "0.25");
  EXPECT_EQ((Decimal(100) / Decimal(10)).ToString(), "10");
  // The dividend's two places are kept although 5 needs none, whereas 1 / 4 gains just the two it
  // requires.
  EXPECT_EQ((Dec(1000, 2) / Decimal(2)).ToString(), "5.00");
  EXPECT_EQ((Decimal(1) / Dec(5, 1)).ToString(), "2");
  EXPECT_EQ((Decimal(10) / Dec(5, 1)).ToString(), "20");
  EXPECT_EQ((Decimal(-7) / Decimal(2)).ToString(), "-3.5");
  EXPECT_EQ((Decimal(0) / Decimal(5)).ToString(), "0");
}

// One decimal place would need a mantissa near 3.96e29, so the .5 must be rounded away: 67.5 goes
// up to 68 and 66.5 down to 66. Dividing by 10 only moves the point, so nothing is lost.
TEST(DecimalDivision, HalfwayQuotientsRoundToTheEvenDigit) {
  EXPECT_EQ((kMax / Decimal(2)).ToString(), "39614081257132168796771975168");                 // ...67.5
  EXPECT_EQ(((kMax - Decimal(2)) / Decimal(2)).ToString(), "39614081257132168796771975166");  // ...66.5
  EXPECT_EQ((kMax / Decimal(10)).ToString(), "7922816251426433759354395033.5");
}

TEST(DecimalDivision, ByZeroThrows) {
  EXPECT_THROW(Decimal(1) / Decimal(0), std::domain_error);
  // A zero divisor counts as zero at any scale, and a zero dividend makes no exception.
  EXPECT_THROW(Decimal(0) / Dec(0, 5), std::domain_error);
}

// Dividing by 0.5 doubles the largest mantissa. With no places left to give up, the result can
// only throw.
TEST(DecimalDivision, QuotientTooLargeForScaleZeroThrows) {
  EXPECT_THROW(kMax / Dec(1, 28), std::overflow_error);
  EXPECT_THROW(kMax / Dec(5, 1), std::overflow_error);
}

// The progress lamps: c / (N / K) truncated, for rows of N = 100 openings and K lamp slots.
int LampsLit(int count, int rowSize, int slots) {
  // Both divisions round, and the cut to an integer comes last, so a quotient a hair below a whole
  // number loses a lamp.
  return static_cast<int>((Decimal(count) / (Decimal(rowSize) / Decimal(slots))).TruncateToInt64());
}

TEST(DecimalProgressLamps, AFullRowLightsEverySlotExceptWithSixOrSeven) {
  for (int slots = 1; slots <= 41; ++slots) {
    // For 6 slots, 100 / 6 is rounded up to 16.66...67, and 100 divided by that is 5.99..., which
    // lights 5. With 14 slots the first quotient is rounded up too, but the error is small enough
    // for the second division to round back to 14.
    const int expected = (slots == 6 || slots == 7) ? slots - 1 : slots;
    EXPECT_EQ(LampsLit(100, 100, slots), expected) << slots << " slots";
  }
}

TEST(DecimalProgressLamps, PartialRowsTruncate) {
  EXPECT_EQ(LampsLit(1, 100, 10), 0);
  EXPECT_EQ(LampsLit(37, 100, 10), 3);
  EXPECT_EQ(LampsLit(50, 100, 10), 5);
  EXPECT_EQ(LampsLit(99, 100, 10), 9);
}

// Operands with the expected texts of a + b, a - b and a * b.
struct Sum {
  Decimal a;
  Decimal b;
  const char* sum;
  const char* difference;
  const char* product;
};
void PrintTo(const Sum& c, std::ostream* out) { *out << c.a.ToString() << " and " << c.b.ToString(); }

class DecimalArithmetic : public ::testing::TestWithParam<Sum> {};

TEST_P(DecimalArithmetic, KeepsTheScalesOfItsOperands) {
  const Sum& c = GetParam();
  EXPECT_EQ((c.a + c.b).ToString(), c.sum);
  EXPECT_EQ((c.a - c.b).ToString(), c.difference);
  EXPECT_EQ((c.a * c.b).ToString(), c.product);
}

// A zero result keeps its places and shows no minus, as in 0 times -0.03. The last product is
// about 1.2e26, so it passes 64 bits and needs the upper part of the mantissa.
INSTANTIATE_TEST_SUITE_P(DecimalCases, DecimalArithmetic,
                         ::testing::Values(Sum{Dec(15, 1), Dec(150, 2), "3.00", "0.00", "2.250"},
                                           Sum{Dec(1, 1), Dec(2, 1), "0.3", "-0.1", "0.02"},
                                           Sum{Dec(15, 1), Decimal(2), "3.5", "-0.5", "3.0"},
                                           Sum{Dec(-15, 1), Decimal(1), "-0.5", "-2.5", "-1.5"},
                                           Sum{Dec(-25, 1), Dec(-4, 0), "-6.5", "1.5", "10.0"},
                                           Sum{Decimal(0), Dec(-3, 2), "-0.03", "0.03", "0.00"},
                                           Sum{Decimal(12345678901234), Decimal(9876543210987), "22222222112221",
                                               "2469135690247", "121932631137008108396657958"}));

// The scales add up to 29 or 30, so the product is cut to 28 places. In units of 1e-28, 0.5 goes
// to 0, 1.5 and 2.5 both go to 2, and 2.51 is past halfway and goes to 3.
TEST(DecimalArithmetic, ProductsBeyondTwentyEightPlacesAreRounded) {
  EXPECT_EQ((Dec(1, 14) * Dec(1, 15)).ToString(), "0.0000000000000000000000000000");    // 1e-29
  EXPECT_EQ((Dec(5, 14) * Dec(1, 15)).ToString(), "0.0000000000000000000000000000");    // 5e-29, tie to even
  EXPECT_EQ((Dec(15, 14) * Dec(1, 15)).ToString(), "0.0000000000000000000000000002");   // 1.5e-28, tie to even
  EXPECT_EQ((Dec(25, 14) * Dec(1, 15)).ToString(), "0.0000000000000000000000000002");   // 2.5e-28, tie to even
  EXPECT_EQ((Dec(251, 15) * Dec(1, 15)).ToString(), "0.0000000000000000000000000003");  // 2.51e-28
}

TEST(DecimalOverflow, AtScaleZeroTheLargestMantissaCannotGrow) {
  EXPECT_THROW(kMax + Decimal(1), std::overflow_error);
  EXPECT_THROW(kMax * Decimal(2), std::overflow_error);
  EXPECT_THROW(-kMax - Decimal(1), std::overflow_error);
  EXPECT_THROW(kMax + Dec(5, 1), std::overflow_error);  // rounds up to 2^96
  EXPECT_THROW(Decimal(LLONG_MAX) * Decimal(LLONG_MAX), std::overflow_error);
  // The sum is 2^64 - 2: too large for a signed 64-bit integer, but far inside 96 bits.
  EXPECT_EQ((Decimal(LLONG_MAX) + Decimal(LLONG_MAX)).ToString(), "18446744073709551614");
  EXPECT_EQ((kMax + Decimal(0)).ToString(), "79228162514264337593543950335");
}

// Fractions are dropped before anything throws. Adding 0.4 to the largest mantissa rounds back to
// it, while half of it ends in 67.5 and goes to the even 68.
TEST(DecimalOverflow, AtAPositiveScaleTheResultLosesPlacesFirst) {
  EXPECT_EQ((kMax + Dec(4, 1)).ToString(), "79228162514264337593543950335");
  EXPECT_EQ((kMax * Dec(5, 1)).ToString(), "39614081257132168796771975168");
  EXPECT_EQ((kMax - Dec(5, 1)).ToString(), "79228162514264337593543950334");  // ...34.5, tie to even
  const Decimal third = Decimal(1) / Decimal(3);
  // The third has 28 places, but 10.33... with as many would need a mantissa near 1.03e29, so the
  // sum keeps 27.
  EXPECT_EQ((Decimal(10) + third).ToString(), "10.333333333333333333333333333");
}

TEST(DecimalConversion, IntegersConvertExactlyAndTruncateTowardZero) {
  EXPECT_EQ(Decimal(LLONG_MIN).ToString(), "-9223372036854775808");
  // The negative range reaches one further than the positive, so both ends are checked.
  EXPECT_EQ(Decimal(LLONG_MIN).TruncateToInt64(), LLONG_MIN);
  EXPECT_EQ(Decimal(LLONG_MAX).TruncateToInt64(), LLONG_MAX);
  EXPECT_EQ(Dec(-69, 1).TruncateToInt64(), -6);
  EXPECT_EQ(Dec(699, 2).TruncateToInt64(), 6);
  EXPECT_EQ(Dec(-5, 1).TruncateToInt64(), 0);
  // The decimal itself holds 2^63 without trouble; only the conversion throws.
  EXPECT_THROW((Decimal(LLONG_MAX) + Decimal(1)).TruncateToInt64(), std::overflow_error);
  EXPECT_THROW((Decimal(LLONG_MIN) - Decimal(1)).TruncateToInt64(), std::overflow_error);
}

TEST(DecimalConversion, TextShowsEveryPlaceOfTheScale) {
  EXPECT_EQ(Decimal().ToString(), "0");
  EXPECT_EQ(Dec(5, 2).ToString(), "0.05");
  EXPECT_EQ(Dec(-1450, 2).ToString(), "-14.50");
  EXPECT_EQ(Dec(0, 3).ToString(), "0.000");
  // The upper part counts in steps of 2^64.
  EXPECT_EQ(Decimal::FromParts(0, 1, false, 0).ToString(), "18446744073709551616");
}

TEST(DecimalConversion, ScaleOutsideZeroToTwentyEightIsRejected) {
  EXPECT_THROW(Decimal::FromParts(1, 0, false, 29), std::out_of_range);
  // The scale is signed, so a negative one has to be refused as well.
  EXPECT_THROW(Decimal::FromParts(1, 0, false, -1), std::out_of_range);
  EXPECT_EQ(Decimal::FromParts(1, 0, false, 28).ToString(), "0.0000000000000000000000000001");
}

TEST(DecimalComparison, ComparesValuesWhateverTheirScale) {
  // 1.0 and 1.00 are equal although their mantissas are 10 and 100.
  EXPECT_EQ(Dec(10, 1), Dec(100, 2));
  EXPECT_EQ(Decimal(0), -Decimal(0));
  EXPECT_EQ((-Decimal(0)).ToString(), "0");
  // Zero equals zero whatever its scale or sign flag.
  EXPECT_EQ(Dec(0, 5), Decimal::FromParts(0, 0, true, 0));
  EXPECT_LT(Dec(-5, 1), Decimal(0));
  // Between negative numbers the larger magnitude is the smaller value.
  EXPECT_LT(Dec(-6, 1), Dec(-5, 1));
  EXPECT_GT(Decimal(2), Dec(199, 2));
  EXPECT_LT(Dec(1, 28), Dec(2, 28));
  // 100 / 7 has to be rounded and doesn't lead back to 7, while 100 / 8 is exactly 12.5 and does
  // lead back to 8.
  EXPECT_NE(Decimal(100) / (Decimal(100) / Decimal(7)), Decimal(7));
  EXPECT_EQ(Decimal(100) / (Decimal(100) / Decimal(8)), Decimal(8));
}

}  // namespace
}  // namespace pelloran
