/*
 * Closes the popup named by UserInfo::kProfilePopupName when its control is tapped.
 */
#include "menus/UserInfoClose.h"

#include "account/UserInfo.h"
#include "menus/Popups.h"

namespace pelloran {

void UserInfoClose::OnTap() { Popups::Close(UserInfo::kProfilePopupName); }

PELLORAN_REGISTER_COMPONENT(UserInfoClose)

}  // namespace pelloran
