#include "board/WeaponIcon.h"

#include "platform/core/ClassState.h"
#include "platform/ui/Sprites.h"

namespace pelloran {

void WeaponIcon::Statics::Visit(FieldVisitor& v) {
  v.Field("gameWrapper", gameWrapper);
  v.Field("backgroundImage", backgroundImage);
  v.Field("isActive", isActive);
  v.Field("animationReadyWeaponStart", animationReadyWeaponStart);
}

void WeaponIcon::ActivateWeapon() {
  if (statics.backgroundImage)
    statics.backgroundImage->sprite = {Sprites::Load("Sprites/MainMenu/WeaponIcon/weapon_active")};
  statics.isActive = true;
  statics.animationReadyWeaponStart = true;
}

PELLORAN_CLASS_STATE(WeaponIcon)

}  // namespace pelloran
