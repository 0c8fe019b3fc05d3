#pragma once
#include <compare>
#include <cstdint>
#include <string>

#include "platform/numeric/UInt128.h"

namespace pelloran {

// Decimal floating point: a sign, an integer mantissa below 2^96 and a power-of-ten scale 0..28.
// Integers convert exactly. Sums and products keep every digit that fits; a quotient keeps as many
// decimal places as the mantissa allows. Whatever does not fit is rounded to nearest at the last kept
// place, ties to the even digit; a result that would need more than 96 bits at scale 0 throws
// std::overflow_error.
class Decimal {
 public:
  static constexpr int kMaxScale = 28;

  Decimal(long long value = 0);  // NOLINT(google-explicit-constructor): integers convert implicitly
  // The value (high << 64 | low) / 10^scale, negated when `negative`; a scale outside 0..28 throws
  // std::out_of_range.
  static Decimal FromParts(uint64_t low, uint32_t high, bool negative, int scale);

  Decimal operator-() const;
  Decimal operator+(const Decimal& other) const;
  Decimal operator-(const Decimal& other) const;
  Decimal operator*(const Decimal& other) const;
  Decimal operator/(const Decimal& other) const;  // by zero: std::domain_error

  // Toward zero; outside the range of long long: std::overflow_error.
  long long TruncateToInt64() const;
  // Culture-independent, with every place of the scale: "-14.50".
  std::string ToString() const;

  bool operator==(const Decimal& other) const;
  std::strong_ordering operator<=>(const Decimal& other) const;

 private:
  uint128 mantissa_ = 0;
  int scale_ = 0;
  bool negative_ = false;
};

}  // namespace pelloran
