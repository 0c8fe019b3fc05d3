/*
 * Draws a weapon slot as locked, available or selected and handles its choice. Start registers the
 * slot with the profile popup and draws it only if that succeeds; later redraws come through the
 * popup's ReInit. The level and the selected id are read from StatusGold at each draw, so the slot
 * keeps no copy that could go stale.
 */
#include "menus/WeaponItem.h"

#include <string>

#include "account/StatusGold.h"
#include "board/WeaponIcon.h"
#include "menus/ProfileItems.h"
#include "menus/UserInfoPopupWrapper.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Sprites.h"

namespace pelloran {

void WeaponItem::VisitFields(FieldVisitor& v) {
  v.Field("weaponId", weaponId);
  v.Field("levelRequired", levelRequired);
  v.Observe("image", image);
}

bool WeaponItem::Unlocked() const { return StatusGold::GetPlayerLevel() >= levelRequired; }

void WeaponItem::SetBackground(const char* sprite) {
  if (image) image->sprite = {Sprites::Load(sprite)};
}

void WeaponItem::Start() {
  if (RegisterItem(UserInfoPopupWrapper::statics.WaeponItemStateDictionary, weaponId, *this, "weapon")) InitWeapon();
}

// First child: the weapon picture; second child's first child: the required level.
void WeaponItem::InitWeapon() {
  image = gameObject().GetComponent<Image>();
  Image* picture = ImageAt(gameObject(), {0});
  if (picture) {
    picture->sprite = {Sprites::Load(kWeaponSpritePrefix + std::to_string(weaponId))};
    // An earlier draw may have dimmed the picture while the slot was locked, so a redraw after a
    // level gain has to restore it.
    picture->color.a = 1;
  }
  SetLabel(gameObject(), {1, 0}, std::to_string(levelRequired));
  if (!Unlocked()) {
    SetBackground(kLockedSprite);
    if (picture) picture->color.a = kLockedAlpha;
    return;
  }
  SetBackground(weaponId == StatusGold::GetWeaponSelectedId() ? kSelectedSprite : kAvailableSprite);
}

void WeaponItem::OnTap() {
  if (!Unlocked()) {
    PlayLockSound(gameObject());
    return;
  }
  // This resets the tapped slot too, so it must come before the selected background is set.
  UserInfoPopupWrapper::DeselectAllWeapons();
  SetBackground(kSelectedSprite);
  StatusGold::SetWeaponSelectedId(weaponId);
  WeaponIcon::InitWeapon();
  PlayTapSound(gameObject());
}

void WeaponItem::DeselectWeapon() {
  if (Unlocked()) SetBackground(kAvailableSprite);
}

PELLORAN_REGISTER_COMPONENT(WeaponItem)

}  // namespace pelloran
