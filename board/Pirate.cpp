#include "board/Pirate.h"

namespace pelloran {

// The random cheer arrives with the characters.
void Pirate::AnimateJump(int) {}

PELLORAN_REGISTER_COMPONENT(Pirate)

}  // namespace pelloran
