/*
 * Draws one avatar of the chooser and handles its selection. Start enters the item in
 * AvatarWrapper's dictionary, through which the wrapper later calls InitItem again on each
 * opening. The player's level is compared both when drawing and when tapped.
 */
#include "menus/AvatarItem.h"

#include <string>

#include "account/StatusGold.h"
#include "account/UserInfo.h"
#include "menus/AvatarWrapper.h"
#include "menus/ProfileItems.h"
#include "menus/UserInfoPopupWrapper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handlers.h"
#include "platform/ui/Sprites.h"

namespace pelloran {

void AvatarItem::VisitFields(FieldVisitor& v) {
  v.Field("Id", Id);
  v.Field("unlockLevel", unlockLevel);
  v.Observe("avatar", avatar);
  v.Observe("lockIcon", lockIcon);
}

void AvatarItem::Start() {
  // The first drawing happens only when RegisterItem reports success.
  if (RegisterItem(AvatarWrapper::statics.AvatarStateDictionary, Id, *this, "avatar")) InitItem();
}

// First child's first child: the picture; second child's first child: the
// unlock level; third child: the lock icon.
void AvatarItem::InitItem() {
  avatar = ImageAt(gameObject(), {0, 0});
  if (avatar) avatar->sprite = {Sprites::Load(kAvatarSpritePrefix + std::to_string(Id))};
  SetLabel(gameObject(), {1, 0}, std::to_string(unlockLevel));
  lockIcon = ImageAt(gameObject(), {2});
  // A locked avatar returns here and keeps the look it already has; nothing below ever dims it
  // again.
  if (StatusGold::GetPlayerLevel() < unlockLevel) return;
  if (avatar) avatar->color.a = 1;
  if (lockIcon) lockIcon->SetEnabled(false);
}

void AvatarItem::ClickSelect() {
  // Checked afresh, so a level gained since the last drawing already counts.
  if (StatusGold::GetPlayerLevel() < unlockLevel) {
    PlayLockSound(gameObject());
    return;
  }
  PlayTapSound(gameObject());
  UserInfo::SetAvatarId(Id);
  AvatarWrapper::ClosePopup();
  // Runs after the id is set, so a redraw can pick up the new choice.
  UserInfoPopupWrapper::ReInit();
}

PELLORAN_REGISTER_COMPONENT(AvatarItem)
PELLORAN_TAP_HANDLER(AvatarItem, ClickSelect)

}  // namespace pelloran
