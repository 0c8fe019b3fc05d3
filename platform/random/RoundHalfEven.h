#pragma once

namespace pelloran {

// Nearest integer, halves to the even one: how the game rounds a random product to an index.
double RoundHalfEven(double v);

}  // namespace pelloran
