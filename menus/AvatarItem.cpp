#include "menus/AvatarItem.h"

namespace pelloran {

void AvatarItem::VisitFields(FieldVisitor& v) {
  v.Field("Id", Id);
  v.Field("unlockLevel", unlockLevel);
  v.Observe("avatar", avatar);
  v.Observe("lockIcon", lockIcon);
}

PELLORAN_REGISTER_COMPONENT(AvatarItem)

}  // namespace pelloran
