/*
 * Rounds halves to even by rounding v / 2 and doubling: 2.5 gives 2 * round(1.25) = 2.
 */
#include "platform/random/RoundHalfEven.h"

#include <cmath>

namespace pelloran {

double RoundHalfEven(double v) {
  const double nearest = std::round(v);
  if (std::fabs(v - std::trunc(v)) != 0.5) return nearest;
  return 2.0 * std::round(v / 2.0);
}

}  // namespace pelloran
