#pragma once
#include <optional>
#include <string>

#include "account/StorageKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/time/DateTimeFields.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace pelloran {

// The weapon icon of the main menu canvas. Every hundredth paid spin charges
// the selected weapon: the icon lights up and its picture pulses. A tap on the
// charged icon during a game fires the weapon on the board; a tap otherwise
// tells the player that the weapon is not ready. The charge lasts until it is
// fired, across restarts.
class WeaponIcon : public Component, public Tappable {
  PELLORAN_COMPONENT(WeaponIcon)
 public:
  static constexpr const char* kActiveSprite = "Sprites/MainMenu/WeaponIcon/weapon_active";
  static constexpr const char* kInactiveSprite = "Sprites/MainMenu/WeaponIcon/weapon_inactive";
  static constexpr const char* kWeaponSpritePrefix = "Sprites/MainMenu/UserInfo/Weapons/w";

  struct Statics {
    // The icon's own image: the lit or the dark background; empty while no icon is on the menu.
    Ref<Image> backgroundImage;
    // The picture of the selected weapon, the icon's first child.
    Ref<Image> weaponImage;
    bool isActive = false;
    // The board controller of the loaded game, an IGameWrapper; empty when its scene is gone.
    Ref<Component> gameWrapper;
    bool animationReadyWeaponStart = false;
    float animateReadyWeaponScale = 1;
    bool animationReadyweaponStartPhase2 = false;
    std::optional<DateTime> lastActivationDate;
    // The charge is stored, so that a restart does not take away a shot earned with paid spins.
    std::string WEAPON_CHARGED = StorageKeys::kWeaponCharged;
    void Visit(FieldVisitor& v);
  };
  // Defined after the class: a nested struct's initialisers are usable only there.
  static Statics statics;

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate(float) override { Pulse(); }
  void OnTap() override { Tap(); }

  // Shows the selected weapon's picture.
  static void InitWeapon();
  // Every hundredth paid spin charges the weapon, whether or not the icon is showing.
  static void ActivateWeapon();
  static void DectivateWeapon();
  // One fixed step of the charge pulse.
  static void Pulse();
  // Fires the charged weapon on the board of the game showing, else the not-ready notice.
  static void Tap();

 private:
  static void ShowBackground();
  static bool Fire();
};

inline WeaponIcon::Statics WeaponIcon::statics{};

}  // namespace pelloran
