#pragma once

namespace pelloran {

// The second power-up bar: filled by paid spins, lowered by prizes.
class PowerUpBar2 {
 public:
  static void IncreaseCounter();
  static void DecreaseCounter();
};

}  // namespace pelloran
