#pragma once
#include <array>
#include <compare>
#include <cstdint>

#include "platform/numeric/UInt128.h"

namespace pelloran {

// A fixed-width unsigned integer of 320 bits for the exact intermediate results of Decimal:
// a 96-bit mantissa times 10^57 at most, or the product of two mantissas. Results beyond
// 320 bits are cut off; Decimal never forms one.
class WideUnsigned {
 public:
  struct Division;

  WideUnsigned() = default;
  explicit WideUnsigned(uint128 value);
  static WideUnsigned PowerOfTen(int exponent);
  static Division Divide(const WideUnsigned& dividend, const WideUnsigned& divisor);  // divisor > 0

  WideUnsigned operator+(const WideUnsigned& other) const;
  WideUnsigned operator-(const WideUnsigned& other) const;  // other <= *this
  WideUnsigned operator*(const WideUnsigned& other) const;
  std::strong_ordering operator<=>(const WideUnsigned& other) const;
  bool operator==(const WideUnsigned& other) const = default;

  bool IsZero() const;
  bool IsOdd() const { return (limbs_[0] & 1) != 0; }
  uint128 Low128() const;

 private:
  static constexpr int kLimbs = 10;
  static constexpr int kLimbBits = 32;
  static constexpr int kShortDivisorBits = 96;

  static Division DivideShort(const WideUnsigned& dividend, const WideUnsigned& divisor);
  static Division DivideLong(const WideUnsigned& dividend, const WideUnsigned& divisor);

  int BitLength() const;
  bool Bit(int index) const;
  void SetBit(int index);
  void ShiftLeftOne();

  std::array<uint32_t, kLimbs> limbs_{};  // least significant first
};

struct WideUnsigned::Division {
  WideUnsigned quotient;
  WideUnsigned remainder;
};

}  // namespace pelloran
