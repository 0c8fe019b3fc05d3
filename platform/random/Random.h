#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/random/RoundHalfEven.h"

namespace pelloran {

// The one uniform generator of the game. Scripted runs queue the values of the next draws.
class Random {
 public:
  static void Seed(uint64_t seed);

  static float Value();  // uniform in [0, 1], both ends included
  // Lower bound included, upper excluded; an empty range (min >= max) returns min and draws nothing.
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);  // both ends included

  // The next draws take these values, oldest first, each in [0, 1] (else std::invalid_argument and
  // nothing is queued): Value() returns v, an int range [lo, hi) gives lo + floor(v * (hi - lo)) but at
  // most hi - 1, a float range gives lo + v * (hi - lo).
  static void Queue(std::vector<double> values);
  static void ClearQueue();
  static size_t QueuedCount();
  // The values still queued, next first.
  static std::vector<double> Queued();
};

}  // namespace pelloran
