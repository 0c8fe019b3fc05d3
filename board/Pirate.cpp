#include "board/Pirate.h"

namespace pelloran {

// The random cheer arrives with the characters.
void Pirate::AnimateJump(int) {}

// The strike and the two power-up runs arrive with the characters.
void Pirate::AnimateWeapon() {}
void Pirate::AnimatePowerUp() {}
void Pirate::AnimatePowerUp2() {}

PELLORAN_REGISTER_COMPONENT(Pirate)

}  // namespace pelloran
