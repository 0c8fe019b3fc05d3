/*
 * Closes the level-up popup on a tap, then opens the player's profile popup.
 */
#include "account/UnlockedItem.h"

#include "account/LevelUpWrapper.h"
#include "account/UserInfo.h"
#include "menus/Popups.h"

namespace pelloran {

void UnlockedItem::OnTap() {
  Popups::Close(LevelUpWrapper::kPopupName);
  UserInfo::ShowPopup();
}

PELLORAN_REGISTER_COMPONENT(UnlockedItem)

}  // namespace pelloran
