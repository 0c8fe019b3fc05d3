#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The main character beside the board. The scenes carry it already; its
// animations and power-up runs arrive with the characters.
class Pirate : public Component {
  PELLORAN_COMPONENT(Pirate)
 public:
  // The cheer after a win; the level is not used.
  static void AnimateJump(int level);
  // The strike after a bomb blast or a weapon.
  static void AnimateWeapon();
  // The walk of the first power-up, started by the first power-up bar.
  static void AnimatePowerUp();
  // The leaps of the second power-up, started by the second power-up bar.
  static void AnimatePowerUp2();
};

}  // namespace pelloran
