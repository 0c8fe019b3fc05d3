// Division of the wide integers under Decimal, by divisors on both sides of the 96 bits that the
// limb-wise division takes: every quotient and remainder must give back the dividend.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/numeric/WideUnsigned.h"

namespace pelloran {
namespace {

struct Seeded {
  uint64_t state;
  uint64_t Next() {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state ^ (state >> 29);
  }
  // A value of `bits` bits at most (1 to 128).
  uint128 Value(int bits) {
    const uint128 value = (uint128{Next()} << 64) | Next();
    return bits >= 128 ? value : value & ((uint128{1} << bits) - 1);
  }
};

void ExpectGivesBack(const WideUnsigned& dividend, const WideUnsigned& divisor) {
  const auto [quotient, remainder] = WideUnsigned::Divide(dividend, divisor);
  EXPECT_TRUE(remainder < divisor);
  EXPECT_TRUE(quotient * divisor + remainder == dividend);
}

TEST(WideUnsignedDivision, QuotientAndRemainderGiveBackTheDividend) {
  Seeded random{2026};
  for (int divisorBits : {1, 4, 31, 32, 33, 63, 64, 65, 95, 96, 97, 128, 160, 200}) {
    SCOPED_TRACE("divisor of " + std::to_string(divisorBits) + " bits");
    for (int i = 0; i < 200; ++i) {
      // Dividends up to 320 bits, as products of three values.
      const WideUnsigned dividend =
          WideUnsigned(random.Value(128)) * WideUnsigned(random.Value(128)) * WideUnsigned(random.Value(64));
      WideUnsigned divisor = WideUnsigned(random.Value(std::min(divisorBits, 128)) | 1);
      if (divisorBits > 128) divisor = divisor * WideUnsigned(random.Value(divisorBits - 128) | 1);
      ExpectGivesBack(dividend, divisor);
      ExpectGivesBack(divisor, divisor);
      ExpectGivesBack(WideUnsigned(random.Value(90)), divisor);  // often smaller than the divisor
    }
  }
}

TEST(WideUnsignedDivision, TheLargestShortDivisorAndTheSmallestLongOne) {
  const WideUnsigned dividend = WideUnsigned(~uint128{0}) * WideUnsigned(~uint128{0});
  const WideUnsigned largestShort((uint128{1} << 96) - 1), smallestLong(uint128{1} << 96);
  ExpectGivesBack(dividend, largestShort);
  ExpectGivesBack(dividend, smallestLong);
  const auto [quotient, remainder] = WideUnsigned::Divide(WideUnsigned(uint128{1} << 100), smallestLong);
  EXPECT_TRUE(quotient == WideUnsigned(16));
  EXPECT_TRUE(remainder.IsZero());
}

}  // namespace
}  // namespace pelloran
