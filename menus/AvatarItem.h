#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace pelloran {

// One avatar of the avatar chooser; it can be chosen from its unlock level on.
// The scene gives a locked avatar its dimmed look and lock icon; reaching the
// level shows it whole. The level-up popup reads its id and unlock level to
// show an avatar that a new level makes available.
class AvatarItem : public Component {
  PELLORAN_COMPONENT(AvatarItem)
 public:
  static constexpr const char* kAvatarSpritePrefix = "Sprites/Avatars/avatar";

  int Id = 1;
  int unlockLevel = 1;
  Ref<Image> avatar;
  Ref<Image> lockIcon;

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void InitItem();
  void ClickSelect();
};

}  // namespace pelloran
