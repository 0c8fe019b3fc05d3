#pragma once
#include <vector>

namespace pelloran {

// The boxes that a blast around a box opens, in the order they open: the row
// above from left to right, the box's left neighbour, the box itself, its right
// neighbour, then the row below; only ids on the board, never across the left
// or right edge. An id off the board has no blast.
std::vector<int> BlastArea(int index);

}  // namespace pelloran
