#pragma once
#include <map>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Math.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace pelloran {

// The level-up popup: the new level, the coin bonus and, when the level makes
// something available, the game, weapon, avatar or trophy it unlocks, behind
// which a ray effect turns slowly while the popup is open.
class LevelUpWrapper : public Component {
  PELLORAN_COMPONENT(LevelUpWrapper)
 public:
  static constexpr const char* kPopupName = "LevelUp";
  enum class ItemType { Weapon, Collectable, Game, Avatar };
  struct LevelItem {
    int itemId = 0;
    ItemType itemType = ItemType::Weapon;
    bool operator==(const LevelItem&) const = default;
  };
  using UnlockTable = std::map<int, LevelItem>;

  struct Statics {
    Ref<Text> levelTextStatic;
    Ref<GameObject> itemUnlockedStatic;
    Ref<GameObject> labelUnlockedStatic;
    Ref<GameObject> maskUnlockedStatic;
    Ref<Text> bonusAmountTextStatic;
    bool rotateFlag = true;
    ItemType itemType = ItemType::Weapon;
    void Visit(FieldVisitor& v);
  };
  // Defined after the class: a nested struct's initialisers are usable only there.
  static Statics statics;

  Ref<Text> levelText;
  // Child 0 is the caption label; child 0 of its child 0 is the icon.
  Ref<GameObject> itemUnlocked;
  Ref<GameObject> labelUnlocked;
  // An image and a mask that crop avatar pictures to a circle.
  Ref<GameObject> maskUnlocked;
  Ref<Text> bonusAmountText;
  Ref<Image> effect;

  void VisitFields(FieldVisitor& v) override;
  void Awake() override;
  void FixedUpdate(float stepSeconds) override;

  static void ShowPopup();
  static void ClosePopup();
  // Fills the popup for the current level; bonus is the coins the level-up paid.
  static void UpdateUserLevel(int bonus);
  // What each level unlocks: the fixed games first, then the weapon, avatar
  // and trophy lists of the other popups; the first entry of a level wins.
  static UnlockTable BuildUnlockTable();
  // Shows one item as unlocked: caption, icon and the avatar mask when it is an avatar.
  static void ShowItem(const LevelItem& item);

  void CloseClick() { ClosePopup(); }
  // Leads to the screen where the unlocked item is used.
  void ClickOnUnlockedItem();

 private:
  Vec3 rotationEuler{};
};

inline LevelUpWrapper::Statics LevelUpWrapper::statics{};

}  // namespace pelloran

PELLORAN_ENUM_NAMES(pelloran::LevelUpWrapper::ItemType, "Weapon", "Collectable", "Game", "Avatar");
