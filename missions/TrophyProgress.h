#pragma once

namespace pelloran {

// Whether the player has won every trophy of the collection. A player who has cannot win
// another from the lucky box, so the trophy mission is not drawn for them.
// It reads the trophy cards of the popup "Trophies" and their stored flags; no cards at all
// count as not every trophy won. Belongs with the trophies once they offer this question.
bool AllTrophiesWon();

}  // namespace pelloran
