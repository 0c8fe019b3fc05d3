// Bombs and special items of the board.
#include "board/GameWrapper.h"

namespace pelloran {

// Opening the neighbours of a bomb that goes off arrives with the bombs.
void GameWrapper::ActivateBomb(int) {}

// Showing the stored special items in the slots arrives with the special items.
void GameWrapper::InitializeSpecialItems() {}

// Counting a special item towards the set arrives with the special items.
void GameWrapper::ActivateSpecialItemWin() {}

// Emptying the slots arrives with the special items.
void GameWrapper::ResetSpecialItems() {}

}  // namespace pelloran
