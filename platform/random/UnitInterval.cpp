/*
 * Scales raw bits or a unit value to a draw, working in double and 64-bit integers until the final
 * cast.
 */
#include "platform/random/UnitInterval.h"

#include <algorithm>
#include <cmath>

namespace pelloran {

float UnitFloatFromBits(uint32_t bits) {
  constexpr double kLargest24Bit = (1u << 24) - 1;
  return static_cast<float>(static_cast<double>(bits >> 8) / kLargest24Bit);
}

int IndexFromUnit(double v, int lo, int hi) {
  // Widened first, since hi - lo can exceed an int.
  const int64_t span = static_cast<int64_t>(hi) - lo;
  const auto offset = static_cast<int64_t>(std::floor(v * static_cast<double>(span)));
  return static_cast<int>(lo + std::clamp<int64_t>(offset, 0, span - 1));
}

}  // namespace pelloran
