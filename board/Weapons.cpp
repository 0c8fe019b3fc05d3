// The weapons that the weapon icon fires on the board.
#include "board/GameWrapper.h"

namespace pelloran {

// The weapons' openings arrive with the weapons.
void GameWrapper::TriggerWeapon(int) {}

}  // namespace pelloran
