#include "boosters/PowerUpBar2.h"

namespace pelloran {

// Filling the slider arrives with the power-up bars.
void PowerUpBar2::IncreaseCounter() {}

// Lowering the slider after a prize arrives with the power-up bars.
void PowerUpBar2::DecreaseCounter() {}

}  // namespace pelloran
