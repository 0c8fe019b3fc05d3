/*
 * Passes a tap on the menu's trophy button on to TrophiesWrapper, which opens the collection
 * popup.
 */
#include "rewards/MenuTrophies.h"

#include "platform/core/Handlers.h"
#include "rewards/TrophiesWrapper.h"

namespace pelloran {

void MenuTrophies::OpenTrophiesPopup() { TrophiesWrapper::OpenPopup(); }

PELLORAN_REGISTER_COMPONENT(MenuTrophies)
PELLORAN_TAP_HANDLER(MenuTrophies, OpenTrophiesPopup)

}  // namespace pelloran
