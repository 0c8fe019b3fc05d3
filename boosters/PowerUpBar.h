#pragma once

namespace pelloran {

// The first power-up bar, filled by paid spins.
class PowerUpBar {
 public:
  static void IncreaseProgressBarCount();
};

}  // namespace pelloran
