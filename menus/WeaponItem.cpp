#include "menus/WeaponItem.h"

namespace pelloran {

void WeaponItem::VisitFields(FieldVisitor& v) {
  v.Field("weaponId", weaponId);
  v.Field("levelRequired", levelRequired);
  v.Observe("image", image);
}

PELLORAN_REGISTER_COMPONENT(WeaponItem)

}  // namespace pelloran
