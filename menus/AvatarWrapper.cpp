/*
 * Opens and closes the avatar popup by name and redraws the avatars that have entered themselves
 * in the shared dictionary.
 */
#include "menus/AvatarWrapper.h"

#include "menus/AvatarItem.h"
#include "menus/Popups.h"
#include "platform/core/Calls.h"
#include "platform/core/ClassState.h"
#include "platform/core/Handlers.h"

namespace pelloran {

void AvatarWrapper::Statics::Visit(FieldVisitor& v) { v.Field("AvatarStateDictionary", AvatarStateDictionary); }

void AvatarWrapper::OpenPopup() {
  // The redraw depends on Popups::Open reporting success.
  if (Popups::Open(kPopupName)) ReInit();
}

void AvatarWrapper::ClosePopup() { Popups::Close(kPopupName); }

void AvatarWrapper::ReInit() {
  for (auto& [id, item] : statics.AvatarStateDictionary)
    if (item) item->InitItem();
}

PELLORAN_REGISTER_COMPONENT(AvatarWrapper)
PELLORAN_CLASS_STATE(AvatarWrapper)
PELLORAN_TAP_HANDLER(AvatarWrapper, CloseClick)
PELLORAN_CALLABLE(AvatarWrapper, OpenPopup)

}  // namespace pelloran
