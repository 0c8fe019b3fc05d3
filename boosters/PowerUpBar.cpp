#include "boosters/PowerUpBar.h"

namespace pelloran {

// Filling the bar arrives with the power-up bars.
void PowerUpBar::IncreaseProgressBarCount() {}

}  // namespace pelloran
