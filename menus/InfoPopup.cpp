#include "menus/InfoPopup.h"

namespace pelloran {

// The first-visit check arrives with the game information popup.
void InfoPopup::InitInfo() {}

}  // namespace pelloran
