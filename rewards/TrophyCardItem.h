#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace pelloran {

// One card of the trophy collection. The level-up popup reads its id and
// unlock level to show a trophy that becomes winnable at a new level.
class TrophyCardItem : public Component {
  PELLORAN_COMPONENT(TrophyCardItem)
 public:
  int trophyId = 1;
  Ref<Image> lootCard;
  Ref<Image> lockIcon;
  int unlockLevel = 1;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace pelloran
