/*
 * Closes the debug window by its popup name when tapped.
 */
#include "menus/DebugButtonClose.h"

#include "menus/Popups.h"

namespace pelloran {

void DebugButtonClose::OnTap() { Popups::Close(kPopupName); }

PELLORAN_REGISTER_COMPONENT(DebugButtonClose)

}  // namespace pelloran
