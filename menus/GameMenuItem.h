#pragma once
#include <string>

#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// One game button of the main menu: locked until the player reaches its unlock
// level, else it loads its game scene. The lock is read when the button starts
// (icons) and again at every tap (entry), so a level reached meanwhile opens the
// game although the icon still shows the lock until the menu is built again.
class GameMenuItem : public Component, public Tappable {
  PELLORAN_COMPONENT(GameMenuItem)
 public:
  std::string SceneId;
  // 0 or less: always open.
  int unlockLevel = -1;
  Ref<GameObject> loadingLabel;
  Ref<GameObject> lockIcon;
  // The badge with the unlock level; its first child holds the label.
  Ref<GameObject> levelUnlockedIcon;

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void OnTap() override;
};

}  // namespace pelloran
