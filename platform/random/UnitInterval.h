#pragma once
#include <cstdint>

namespace pelloran {

// The pure steps between a generator's raw output and the game's draws, kept apart so that their
// ends can be checked directly.

// 32 raw bits to a float in [0, 1]: the top 24 bits over 2^24 - 1, so both 0 and 1 are reached.
float UnitFloatFromBits(uint32_t bits);

// A value v in [0, 1] to an int in [lo, hi): lo + floor(v * (hi - lo)), with v = 1 taking hi - 1.
int IndexFromUnit(double v, int lo, int hi);

}  // namespace pelloran
