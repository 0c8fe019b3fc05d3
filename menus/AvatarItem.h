#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace pelloran {

// One avatar of the avatar chooser. The level-up popup reads its id and
// unlock level to show an avatar that a new level makes available.
class AvatarItem : public Component {
  PELLORAN_COMPONENT(AvatarItem)
 public:
  int Id = 1;
  int unlockLevel = 1;
  Ref<Image> avatar;
  Ref<Image> lockIcon;

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace pelloran
