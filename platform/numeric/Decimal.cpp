#include "platform/numeric/Decimal.h"

#include <algorithm>
#include <stdexcept>

#include "platform/numeric/WideUnsigned.h"

namespace pelloran {
namespace {

// One digit beyond the last that a quotient can keep, so that it can be rounded.
constexpr int kWorkingScale = Decimal::kMaxScale + 1;

const WideUnsigned& MantissaLimit() {
  static const WideUnsigned limit(uint128{1} << 96);
  return limit;
}

struct Rounded {
  WideUnsigned mantissa;
  int scale;
  bool exact;
};

// Drops the last `digits` digits of mantissa / 10^scale, to nearest, ties to the even digit.
// `belowLast` tells that the true value lies a little above the mantissa (a remainder was left).
Rounded DropDigits(const WideUnsigned& mantissa, int scale, int digits, bool belowLast) {
  if (digits == 0) return {mantissa, scale, true};
  const WideUnsigned unit = WideUnsigned::PowerOfTen(digits);
  auto [kept, dropped] = WideUnsigned::Divide(mantissa, unit);
  const auto half = (dropped + dropped) <=> unit;
  if (half > 0 || (half == 0 && (belowLast || kept.IsOdd()))) kept = kept + WideUnsigned(1);
  return {kept, scale - digits, dropped.IsZero() && !belowLast};
}

// The nearest representable value, losing as few places as the scale limit and the mantissa allow.
// A remainder below the last digit always costs at least that digit.
Rounded Fit(const WideUnsigned& mantissa, int scale, bool belowLast) {
  for (int digits = std::max(scale - Decimal::kMaxScale, belowLast ? 1 : 0); digits <= scale; ++digits) {
    const Rounded rounded = DropDigits(mantissa, scale, digits, belowLast);
    if (rounded.mantissa < MantissaLimit()) return rounded;
  }
  throw std::overflow_error("decimal overflow");
}

// An exact quotient needs no more places than the dividend has beyond the divisor's.
void StripTrailingZeros(Rounded& r, int minScale) {
  const WideUnsigned ten(10);
  while (r.scale > minScale) {
    const auto [shorter, lastDigit] = WideUnsigned::Divide(r.mantissa, ten);
    if (!lastDigit.IsZero()) return;
    r.mantissa = shorter;
    --r.scale;
  }
}

Decimal Build(const Rounded& r, bool negative) {
  const uint128 mantissa = r.mantissa.Low128();
  return Decimal::FromParts(static_cast<uint64_t>(mantissa), static_cast<uint32_t>(mantissa >> 64), negative, r.scale);
}

WideUnsigned Scaled(uint128 mantissa, int places) { return WideUnsigned(mantissa) * WideUnsigned::PowerOfTen(places); }

}  // namespace

Decimal::Decimal(long long value)
    : mantissa_(value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value)),
      negative_(value < 0) {}

Decimal Decimal::FromParts(uint64_t low, uint32_t high, bool negative, int scale) {
  if (scale < 0 || scale > kMaxScale) throw std::out_of_range("decimal scale out of range");
  Decimal d;
  d.mantissa_ = (uint128{high} << 64) | low;
  d.scale_ = scale;
  d.negative_ = negative && d.mantissa_ != 0;  // one zero, without a sign
  return d;
}

Decimal Decimal::operator-() const {
  Decimal negated = *this;
  negated.negative_ = !negative_ && mantissa_ != 0;
  return negated;
}

Decimal Decimal::operator+(const Decimal& other) const {
  const int scale = std::max(scale_, other.scale_);
  const WideUnsigned a = Scaled(mantissa_, scale - scale_);
  const WideUnsigned b = Scaled(other.mantissa_, scale - other.scale_);
  if (negative_ == other.negative_) return Build(Fit(a + b, scale, false), negative_);
  if (a >= b) return Build(Fit(a - b, scale, false), negative_);
  return Build(Fit(b - a, scale, false), other.negative_);
}

Decimal Decimal::operator-(const Decimal& other) const { return *this + -other; }

Decimal Decimal::operator*(const Decimal& other) const {
  const WideUnsigned product = WideUnsigned(mantissa_) * WideUnsigned(other.mantissa_);
  return Build(Fit(product, scale_ + other.scale_, false), negative_ != other.negative_);
}

Decimal Decimal::operator/(const Decimal& other) const {
  if (other.mantissa_ == 0) throw std::domain_error("decimal division by zero");
  const auto [quotient, remainder] =
      WideUnsigned::Divide(Scaled(mantissa_, kWorkingScale - scale_ + other.scale_), WideUnsigned(other.mantissa_));
  Rounded r = Fit(quotient, kWorkingScale, !remainder.IsZero());
  if (r.exact) StripTrailingZeros(r, std::max(0, scale_ - other.scale_));
  return Build(r, negative_ != other.negative_);
}

long long Decimal::TruncateToInt64() const {
  const uint128 whole =
      WideUnsigned::Divide(WideUnsigned(mantissa_), WideUnsigned::PowerOfTen(scale_)).quotient.Low128();
  const uint128 limit = uint128{1} << 63;  // |LLONG_MIN|
  if (negative_ ? whole > limit : whole >= limit) throw std::overflow_error("decimal outside the range of long long");
  const auto magnitude = static_cast<unsigned long long>(whole);
  return static_cast<long long>(negative_ ? 0ULL - magnitude : magnitude);
}

std::string Decimal::ToString() const {
  // Built from the last digit backwards, then turned around.
  std::string text;
  const auto places = static_cast<size_t>(scale_);
  uint128 m = mantissa_;
  for (size_t written = 0; m != 0 || written <= places; ++written) {
    if (written == places && places > 0) text.push_back('.');
    text.push_back(static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  }
  if (negative_) text.push_back('-');
  std::reverse(text.begin(), text.end());
  return text;
}

bool Decimal::operator==(const Decimal& other) const { return (*this <=> other) == 0; }

// Zero is never negative, so the signs alone order values of different sign.
std::strong_ordering Decimal::operator<=>(const Decimal& other) const {
  if (negative_ != other.negative_) return negative_ ? std::strong_ordering::less : std::strong_ordering::greater;
  const int scale = std::max(scale_, other.scale_);
  const WideUnsigned a = Scaled(mantissa_, scale - scale_);
  const WideUnsigned b = Scaled(other.mantissa_, scale - other.scale_);
  return negative_ ? b <=> a : a <=> b;
}

}  // namespace pelloran
