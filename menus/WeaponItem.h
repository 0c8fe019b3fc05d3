#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace pelloran {

// One weapon slot of the profile's inventory. The level-up popup reads its id
// and required level to show a weapon that a new level makes available.
class WeaponItem : public Component {
  PELLORAN_COMPONENT(WeaponItem)
 public:
  int weaponId = 0;
  int levelRequired = 0;
  Ref<Image> image;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace pelloran
