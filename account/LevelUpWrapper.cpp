/*
 * Fills, opens and closes the level-up popup and routes a tap on the item it shows. Awake copies
 * the instance's references into statics, and the static methods reach the popup's parts through
 * those copies. The account's counter step calls ShowPopup and then UpdateUserLevel, which returns
 * the popup to its plain state before ShowItem turns on the unlock part for a level found in the
 * table. The item type left in statics then decides where ClickOnUnlockedItem leads.
 */
#include "account/LevelUpWrapper.h"

#include <string>

#include "account/StatusGold.h"
#include "account/UserInfo.h"
#include "menus/AvatarWrapper.h"
#include "menus/Popups.h"
#include "platform/core/ClassState.h"
#include "platform/core/CopiedFields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handlers.h"
#include "platform/text/NumberFormat.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Sprites.h"
#include "rewards/TrophiesWrapper.h"
#include "settings/PopupSettings.h"
#include "settings/VolumeButton.h"

namespace pelloran {
namespace {

constexpr float kDegreesPerSecond = -10;  // a falling angle: clockwise on screen
constexpr Vec2 kIconSize{136, 136};
constexpr Vec2 kTrophyIconSize{101, 136};

struct ItemLook {
  const char* caption;
  const char* iconPrefix;
};

ItemLook LookOf(LevelUpWrapper::ItemType type) {
  switch (type) {
    case LevelUpWrapper::ItemType::Weapon:
      return {"Weapon", "Sprites/MainMenu/UserInfo/Weapons/w"};
    case LevelUpWrapper::ItemType::Collectable:
      return {"Trophy", "Sprites/Trophies/lc"};
    case LevelUpWrapper::ItemType::Game:
      return {"Game", "Sprites/MainMenu/GameImages/GameIconGame"};
    case LevelUpWrapper::ItemType::Avatar:
      // Avatar shares the return after the switch with any value outside the enum, so every path
      // yields a look.
      break;
  }
  return {"Avatar", "Sprites/Avatars/avatar"};
}

// Passes null on, so a chain such as Icon() ends in null when an earlier link is missing and
// callers need a single check.
GameObject* ChildAt(GameObject* parent, size_t index) { return parent ? parent->GetChild(index) : nullptr; }

// The unlocked item's caption object; the icon is the child 0 of its child 0.
GameObject* Caption() { return ChildAt(LevelUpWrapper::statics.itemUnlockedStatic.get(), 0); }
GameObject* Icon() { return ChildAt(ChildAt(Caption(), 0), 0); }

void SetActive(const Ref<GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

template <class T>
void EnableComponent(GameObject* object, bool enabled) {
  if (T* component = object ? object->GetComponent<T>() : nullptr) component->SetEnabled(enabled);
}

// Image and mask are switched together; weapons, games and trophies are shown with both off.
void ShowAvatarMask(bool shown) {
  GameObject* mask = LevelUpWrapper::statics.maskUnlockedStatic.get();
  EnableComponent<Image>(mask, shown);
  EnableComponent<Mask>(mask, shown);
}

void SetIconSize(Vec2 size) {
  if (GameObject* icon = Icon()) icon->rect.sizeDelta = size;
}

// The popup greets the new level with its fanfare, at the effects volume.
void PlayFanfare(GameObject& popup) {
  auto* sound = popup.GetComponent<AudioSource>();
  if (!sound || !VolumeButton::VolumeOn()) return;
  sound->SetVolume(PopupSettings::GetVolumeEffects());
  sound->Play();
}

// The level, unlock and bonus parts of the popup, copied into class-wide copies at creation.
#define COPIED(field) PELLORAN_COPIED_FIELD(LevelUpWrapper, field, field##Static, Creation)
// One table serves both Visit methods and the copy in Awake. A part added here needs a field and a
// static of the same name with the suffix Static.
constexpr CopiedFieldTable kPopupParts(COPIED(levelText), COPIED(itemUnlocked), COPIED(labelUnlocked),
                                       COPIED(maskUnlocked), COPIED(bonusAmountText));
#undef COPIED

}  // namespace

void LevelUpWrapper::Statics::Visit(FieldVisitor& v) {
  kPopupParts.VisitCopies(v, *this);
  v.Field("rotateFlag", rotateFlag);
  v.Field("itemType", itemType);
}

void LevelUpWrapper::VisitFields(FieldVisitor& v) {
  kPopupParts.VisitFields(v, *this);
  v.Field("effect", effect);
  v.Observe("rotationEuler", rotationEuler);
}

void LevelUpWrapper::Awake() {
  // Gives the label a level from the start; UpdateUserLevel writes it again at each level-up.
  if (levelText) levelText->text = std::to_string(StatusGold::GetPlayerLevel());
  kPopupParts.Copy(*this, statics, CopyWhen::Creation);
}

// The angle is kept between openings, so the rays go on from where they stopped.
void LevelUpWrapper::FixedUpdate(float stepSeconds) {
  // The flag is class-wide and starts true, so the rays turn even before the first ShowPopup;
  // ClosePopup stops them.
  if (!statics.rotateFlag) return;
  // Scaled by the step length, so the speed does not depend on the step rate: a step of 0.02
  // seconds turns the rays by -0.2 degrees.
  rotationEuler.z += kDegreesPerSecond * stepSeconds;
  if (effect) effect->gameObject().rect.localEulerAngles = rotationEuler;
}

void LevelUpWrapper::ShowPopup() {
  statics.rotateFlag = true;
  // The fanfare needs the opened object, so a popup that Open does not return plays nothing.
  if (GameObject* popup = Popups::Open(kPopupName)) PlayFanfare(*popup);
}

void LevelUpWrapper::ClosePopup() {
  statics.rotateFlag = false;
  Popups::Close(kPopupName);
}

void LevelUpWrapper::UpdateUserLevel(int bonus) {
  // The level label stands for the whole popup: without it nothing is changed, not even the item
  // type.
  if (!statics.levelTextStatic) return;
  statics.levelTextStatic->text = std::to_string(StatusGold::GetPlayerLevel());
  if (statics.bonusAmountTextStatic) statics.bonusAmountTextStatic->text = FormatNumber(bonus);
  // These four steps undo an earlier ShowItem. Without them a trophy's narrower icon or an
  // avatar's mask would carry over to the next item, and a level that unlocks nothing would still
  // show the old one.
  SetActive(statics.labelUnlockedStatic, false);
  SetActive(statics.itemUnlockedStatic, false);
  SetIconSize(kIconSize);
  ShowAvatarMask(false);
  // The default for a level without an entry, where a tap leads to the trophies; ShowItem
  // overwrites it otherwise.
  statics.itemType = ItemType::Collectable;
  const UnlockTable table = BuildUnlockTable();
  // Only an exact level matches. Level 10 finds game 7, so the caption reads "Game" and the icon
  // path ends in "GameIconGame7".
  const auto entry = table.find(StatusGold::GetPlayerLevel());
  if (entry != table.end()) ShowItem(entry->second);
}

void LevelUpWrapper::ShowItem(const LevelItem& item) {
  SetActive(statics.labelUnlockedStatic, true);
  SetActive(statics.itemUnlockedStatic, true);
  const ItemLook look = LookOf(item.itemType);
  if (Text* caption = Caption() ? Caption()->GetComponent<Text>() : nullptr) caption->text = look.caption;
  if (Image* icon = Icon() ? Icon()->GetComponent<Image>() : nullptr)
    icon->sprite = {Sprites::Load(look.iconPrefix + std::to_string(item.itemId))};
  // Only trophies need a size of their own, because UpdateUserLevel has already set the common
  // one.
  if (item.itemType == ItemType::Collectable) SetIconSize(kTrophyIconSize);
  if (item.itemType == ItemType::Avatar) ShowAvatarMask(true);
  statics.itemType = item.itemType;
}

void LevelUpWrapper::ClickOnUnlockedItem() {
  // The popup closes whatever the type; for a game that is all the tap does.
  ClosePopup();
  switch (statics.itemType) {
    case ItemType::Weapon:
      UserInfo::ShowPopup();
      break;
    case ItemType::Collectable:
      TrophiesWrapper::OpenPopup();
      break;
    case ItemType::Avatar:
      // An avatar opens two popups in turn, the profile and then the avatar chooser.
      UserInfo::ShowPopup();
      AvatarWrapper::OpenPopup();
      break;
    case ItemType::Game:
      break;
  }
}

PELLORAN_REGISTER_COMPONENT(LevelUpWrapper)
PELLORAN_CLASS_STATE(LevelUpWrapper)
PELLORAN_TAP_HANDLER(LevelUpWrapper, CloseClick)
PELLORAN_TAP_HANDLER(LevelUpWrapper, ClickOnUnlockedItem)

}  // namespace pelloran
