#pragma once
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace pelloran {

// One weapon slot of the profile's inventory: locked below its level, else
// available or, when it is the stored choice, selected. A tap picks it. The
// level-up popup reads its id and required level to show a weapon that a new
// level makes available.
class WeaponItem : public Component, public Tappable {
  PELLORAN_COMPONENT(WeaponItem)
 public:
  static constexpr const char* kWeaponSpritePrefix = "Sprites/MainMenu/UserInfo/Weapons/w";
  static constexpr const char* kAvailableSprite = "Sprites/MainMenu/UserInfo/inventory_item_bg";
  static constexpr const char* kSelectedSprite = "Sprites/MainMenu/UserInfo/inventory_item_select";
  static constexpr const char* kLockedSprite = "Sprites/MainMenu/UserInfo/inventory_item_lock";
  static constexpr float kLockedAlpha = 0.32f;

  int weaponId = 0;
  int levelRequired = 0;
  Ref<Image> image;

  void VisitFields(FieldVisitor& v) override;
  void Start() override;
  void OnTap() override;
  void InitWeapon();
  void DeselectWeapon();

 private:
  bool Unlocked() const;
  void SetBackground(const char* sprite);
};

}  // namespace pelloran
