#include "rewards/TrophyCardItem.h"

namespace pelloran {

void TrophyCardItem::VisitFields(FieldVisitor& v) {
  v.Field("trophyId", trophyId);
  v.Observe("lootCard", lootCard);
  v.Observe("lockIcon", lockIcon);
  v.Field("unlockLevel", unlockLevel);
}

PELLORAN_REGISTER_COMPONENT(TrophyCardItem)

}  // namespace pelloran
