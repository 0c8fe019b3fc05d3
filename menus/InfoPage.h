#pragma once
#include "platform/core/GameObject.h"

namespace pelloran {

// Fills a game's information page from the running board's configuration:
// the symbols and wins of its five sets at the player's level, its number of
// special-item slots and the sections of the features its switches enable. A
// page whose board is not the running one shows only the words that hold for
// every board.
void ShowBoardRules(GameObject& page, int gameId);

// Shows the running board's five sets in the children "Set1" to "Set5" of `pays`:
// each one's symbols in "Icons/A" to "Icons/C" and its win at the player's level
// in "Amount". The information page and the board's pay strip share it.
void ShowPaySets(GameObject& pays);

// Stacks the page's visible sections from the top and sizes the scroll
// content that holds it to the page.
void LayOutPage(GameObject& page);

}  // namespace pelloran
