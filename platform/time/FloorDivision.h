#pragma once
#include <cstdint>

namespace pelloran {

// Division rounded toward negative infinity, so moments before a reference point still fall
// into the right day or second.
inline int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
inline int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

}  // namespace pelloran
