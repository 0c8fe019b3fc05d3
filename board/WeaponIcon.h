#pragma once
#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/ui/Image.h"

namespace pelloran {

// The weapon icon of the main menu canvas; it fires the selected weapon on the board.
class WeaponIcon {
 public:
  struct Statics {
    // The board controller of the loaded game, an IGameWrapper; empty when its scene is gone.
    Ref<Component> gameWrapper;
    // The icon's own image: the lit or the dark background; empty while no icon is on the menu.
    Ref<Image> backgroundImage;
    bool isActive = false;
    bool animationReadyWeaponStart = false;
    void Visit(FieldVisitor& v);
  };
  // Defined after the class: a nested struct's initialisers are usable only there.
  static Statics statics;

  // Every hundredth paid spin charges the weapon, whether or not the icon is showing.
  static void ActivateWeapon();
};

inline WeaponIcon::Statics WeaponIcon::statics{};

}  // namespace pelloran
