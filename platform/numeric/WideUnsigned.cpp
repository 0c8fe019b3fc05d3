/*
 * Unsigned integer arithmetic of a fixed width, used by Decimal for intermediate results too wide
 * for 128 bits. A number is an array of limbs, lowest first, and the operators carry or borrow
 * between them in 64-bit steps. Nothing here reports overflow: bits beyond the top limb are
 * dropped, so callers must keep their values within the width. Division picks one of two methods
 * by the length of the divisor.
 */
#include "platform/numeric/WideUnsigned.h"

#include <bit>

namespace pelloran {

WideUnsigned::WideUnsigned(uint128 value) {
  for (int i = 0; i < 4; ++i) limbs_[i] = static_cast<uint32_t>(value >> (kLimbBits * i));
}

WideUnsigned WideUnsigned::PowerOfTen(int exponent) {
  WideUnsigned power(1);
  const WideUnsigned ten(10);
  for (int i = 0; i < exponent; ++i) power = power * ten;
  return power;
}

// The divisor must not be zero: its bit length of 0 would select DivideShort, which divides by it.
WideUnsigned::Division WideUnsigned::Divide(const WideUnsigned& dividend, const WideUnsigned& divisor) {
  return divisor.BitLength() <= kShortDivisorBits ? DivideShort(dividend, divisor) : DivideLong(dividend, divisor);
}

// A divisor of 96 bits at most, as every Decimal mantissa and the powers of ten up to 10^28 are:
// a limb of the quotient per step, since what is left before the next limb stays below the
// divisor and so below 2^96, and with that limb below 2^128.
WideUnsigned::Division WideUnsigned::DivideShort(const WideUnsigned& dividend, const WideUnsigned& divisor) {
  const uint128 by = divisor.Low128();
  Division result;
  uint128 left = 0;
  for (int i = kLimbs - 1; i >= 0; --i) {
    // For (2^32 + 5) / 10, the upper limb 1 gives quotient limb 0 and leaves 1; the next part is
    // 4294967301, giving 429496730 and remainder 1.
    const uint128 part = (left << kLimbBits) | dividend.limbs_[i];
    result.quotient.limbs_[i] = static_cast<uint32_t>(part / by);
    left = part % by;
  }
  result.remainder = WideUnsigned(left);
  return result;
}

// Shift-and-subtract, one bit of the quotient per step: slow, but only wider divisors need it.
WideUnsigned::Division WideUnsigned::DivideLong(const WideUnsigned& dividend, const WideUnsigned& divisor) {
  Division result;
  for (int bit = dividend.BitLength() - 1; bit >= 0; --bit) {
    result.remainder.ShiftLeftOne();
    if (dividend.Bit(bit)) result.remainder.limbs_[0] |= 1;
    // The remainder was below the divisor before the shift, so one subtraction is enough. Dividing
    // 13 by 5 takes it through 1, 3, 6 - 5 = 1 and 3, setting only bit 1: quotient 2, remainder 3.
    if (result.remainder >= divisor) {
      result.remainder = result.remainder - divisor;
      result.quotient.SetBit(bit);
    }
  }
  return result;
}

WideUnsigned WideUnsigned::operator+(const WideUnsigned& other) const {
  WideUnsigned sum;
  uint64_t carry = 0;
  for (int i = 0; i < kLimbs; ++i) {
    const uint64_t total = uint64_t{limbs_[i]} + other.limbs_[i] + carry;
    sum.limbs_[i] = static_cast<uint32_t>(total);
    carry = total >> kLimbBits;
  }
  return sum;
}

// Needs *this >= other, as there is no sign; Decimal compares its operands first to choose the
// order.
WideUnsigned WideUnsigned::operator-(const WideUnsigned& other) const {
  WideUnsigned difference;
  uint64_t borrow = 0;
  for (int i = 0; i < kLimbs; ++i) {
    const uint64_t subtrahend = uint64_t{other.limbs_[i]} + borrow;
    borrow = limbs_[i] < subtrahend ? 1 : 0;
    // With limb 0 minus 1, the borrow adds 2^32, giving 4294967295, and the next limb pays it
    // back.
    difference.limbs_[i] = static_cast<uint32_t>((borrow << kLimbBits) + limbs_[i] - subtrahend);
  }
  return difference;
}

WideUnsigned WideUnsigned::operator*(const WideUnsigned& other) const {
  WideUnsigned product;
  for (int i = 0; i < kLimbs; ++i) {
    uint64_t carry = 0;
    for (int j = 0; i + j < kLimbs; ++j) {
      // Cannot overflow: (2^32 - 1)^2 + 2 * (2^32 - 1) is exactly 2^64 - 1.
      const uint64_t cell = uint64_t{limbs_[i]} * other.limbs_[j] + product.limbs_[i + j] + carry;
      product.limbs_[i + j] = static_cast<uint32_t>(cell);
      carry = cell >> kLimbBits;
    }
  }
  return product;
}

std::strong_ordering WideUnsigned::operator<=>(const WideUnsigned& other) const {
  for (int i = kLimbs - 1; i >= 0; --i) {
    if (limbs_[i] != other.limbs_[i]) return limbs_[i] <=> other.limbs_[i];
  }
  return std::strong_ordering::equal;
}

bool WideUnsigned::IsZero() const { return *this == WideUnsigned(); }

// Ignores limbs above the fourth, so the value must be below 2^128 to come back whole.
uint128 WideUnsigned::Low128() const {
  uint128 value = 0;
  for (int i = 3; i >= 0; --i) value = (value << kLimbBits) | limbs_[i];
  return value;
}

// The position of the highest set bit plus one, and 0 for zero: 5 * 2^32 gives 32 + 3 = 35.
int WideUnsigned::BitLength() const {
  for (int i = kLimbs - 1; i >= 0; --i) {
    if (limbs_[i] != 0) return i * kLimbBits + static_cast<int>(std::bit_width(limbs_[i]));
  }
  return 0;
}

bool WideUnsigned::Bit(int index) const { return ((limbs_[index / kLimbBits] >> (index % kLimbBits)) & 1) != 0; }
void WideUnsigned::SetBit(int index) { limbs_[index / kLimbBits] |= 1u << (index % kLimbBits); }

// Runs from the top limb down, because each limb takes in the old top bit of the one below it.
void WideUnsigned::ShiftLeftOne() {
  for (int i = kLimbs - 1; i > 0; --i) limbs_[i] = (limbs_[i] << 1) | (limbs_[i - 1] >> (kLimbBits - 1));
  limbs_[0] <<= 1;
}

}  // namespace pelloran
