#include "menus/QuickInfo.h"

#include <string>

#include "menus/Popups.h"
#include "platform/core/ClassState.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace pelloran {
namespace {

void ShowLevel(GameObject& labelObject, int level) {
  if (auto* label = labelObject.GetComponent<Text>()) label->text = std::to_string(level);
}

}  // namespace

void QuickInfo::Statics::Visit(FieldVisitor& v) {
  v.Field("trophiesGroupStatic", trophiesGroupStatic);
  v.Field("weaponGroupStatic", weaponGroupStatic);
  v.Field("gamesLockGroupStatic", gamesLockGroupStatic);
  v.Field("trophiesLevelStatic", trophiesLevelStatic);
  v.Field("gamesLockLevelStatic", gamesLockLevelStatic);
}

void QuickInfo::VisitFields(FieldVisitor& v) {
  v.Field("trophiesGroup", trophiesGroup);
  v.Field("weaponGroup", weaponGroup);
  v.Field("gamesLockGroup", gamesLockGroup);
  v.Field("trophiesLevel", trophiesLevel);
  v.Field("gamesLockLevel", gamesLockLevel);
}

void QuickInfo::Awake() {
  statics.trophiesGroupStatic = trophiesGroup;
  statics.weaponGroupStatic = weaponGroup;
  statics.gamesLockGroupStatic = gamesLockGroup;
  statics.trophiesLevelStatic = trophiesLevel;
  statics.gamesLockLevelStatic = gamesLockLevel;
}

void QuickInfo::ShowTrophiesUnlocked(int level) { Init(QuickInfoType::Trophies, level); }

void QuickInfo::ShowWeaponUnFired() { Init(QuickInfoType::Weapon, 0); }

void QuickInfo::ShowGameLocked(int level) { Init(QuickInfoType::GameLocked, level); }

void QuickInfo::ClosePopup() { Popups::Close(kPopupName); }

bool QuickInfo::OpenPopup() { return Popups::Open(kPopupName) != nullptr; }

void QuickInfo::Init(QuickInfoType type, int param) {
  if (!OpenPopup()) return;
  statics.trophiesGroupStatic->SetActive(false);
  statics.weaponGroupStatic->SetActive(false);
  statics.gamesLockGroupStatic->SetActive(false);
  switch (type) {
    case QuickInfoType::Trophies:
      statics.trophiesGroupStatic->SetActive(true);
      ShowLevel(*statics.trophiesLevelStatic, param);
      break;
    case QuickInfoType::Weapon:
      statics.weaponGroupStatic->SetActive(true);
      break;
    case QuickInfoType::GameLocked:
      statics.gamesLockGroupStatic->SetActive(true);
      ShowLevel(*statics.gamesLockLevelStatic, param);
      break;
  }
}

PELLORAN_REGISTER_COMPONENT(QuickInfo)
PELLORAN_CLASS_STATE(QuickInfo)

}  // namespace pelloran
