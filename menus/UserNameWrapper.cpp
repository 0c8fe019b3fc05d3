/*
 * Opens the name editor on the stored name; a save stores the field's text, refreshes the profile
 * and closes the editor.
 */
#include "menus/UserNameWrapper.h"

#include "account/UserInfo.h"
#include "menus/Popups.h"
#include "menus/ProfileItems.h"
#include "menus/UserInfoPopupWrapper.h"
#include "platform/core/ClassState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handlers.h"
#include "platform/text/PrintableText.h"

namespace pelloran {

std::string UserNameWrapper::ShownName(const std::string& stored) { return ShortenedText(stored, kNameLimit); }

void UserNameWrapper::OpenPopup() {
  // Opening comes first because the first activation runs Awake, which fills inputStatic.
  if (!Popups::Open(kPopupName) || !statics.inputStatic) return;
  statics.inputStatic->SetText(UserInfo::GetName());
}

void UserNameWrapper::ClosePopup() { Popups::Close(kPopupName); }

// The field's own limit decides how long the name is; what it shows is stored, cleaned once more.
void UserNameWrapper::SaveClick() {
  // The name is stored before ReInit runs, because the profile label reads it back from UserInfo.
  if (statics.inputStatic) UserInfo::SaveName(statics.inputStatic->text());
  PlayTapSound(gameObject());
  UserInfo::DisplayName();
  UserInfoPopupWrapper::ReInit();
  ClosePopup();
}

PELLORAN_REGISTER_COMPONENT(UserNameWrapper)
PELLORAN_CLASS_STATE(UserNameWrapper)
PELLORAN_TAP_HANDLER(UserNameWrapper, SaveClick)
PELLORAN_TAP_HANDLER(UserNameWrapper, CloseClick)

}  // namespace pelloran
