// A waiting bomb that goes off opens its up to eight neighbours free of charge.
#include "board/BlastArea.h"
#include "board/GameBoxBase.h"
#include "board/GameWrapper.h"
#include "board/Pirate.h"

namespace pelloran {

// The bomb itself is in its own blast area and ignores the call while it closes. A waiting bomb
// among the neighbours goes off at once, and its blast runs to its end before this one goes on.
void GameWrapper::ActivateBomb(int index) {
  for (int id : BlastArea(index))
    if (GameBoxBase* box = Box(id)) box->ProcessBoxClick(false);
  Pirate::AnimateWeapon();
}

}  // namespace pelloran
