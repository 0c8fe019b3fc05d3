/*
 * Opens one shared notice and shows the message group that fits the reason. The public Show
 * methods all go through Init, which opens the popup, plays a sound, hides the three groups and
 * then activates one. Init works on class-wide references that Awake copies from the instance. The
 * popup must therefore be opened before they are used, because a popup that starts inactive runs
 * Awake only on its first activation.
 */
#include "menus/QuickInfo.h"

#include <string>

#include "menus/Popups.h"
#include "platform/core/ClassState.h"
#include "platform/core/CopiedFields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "settings/EffectSound.h"

namespace pelloran {
namespace {

// An object without a Text is left as it is.
void ShowLevel(GameObject& labelObject, int level) {
  if (auto* label = labelObject.GetComponent<Text>()) label->text = std::to_string(level);
}

}  // namespace

namespace {

// The message groups and level labels, copied into class-wide copies at creation.
#define COPIED(field) PELLORAN_COPIED_FIELD(QuickInfo, field, field##Static, Creation)
constexpr CopiedFieldTable kGroups(COPIED(trophiesGroup), COPIED(weaponGroup), COPIED(gamesLockGroup),
                                   COPIED(trophiesLevel), COPIED(gamesLockLevel));
#undef COPIED

}  // namespace

void QuickInfo::Statics::Visit(FieldVisitor& v) { kGroups.VisitCopies(v, *this); }

void QuickInfo::VisitFields(FieldVisitor& v) { kGroups.VisitFields(v, *this); }

void QuickInfo::Awake() { kGroups.Copy(*this, statics, CopyWhen::Creation); }

void QuickInfo::ShowTrophiesUnlocked(int level) { Init(QuickInfoType::Trophies, level); }

// The 0 is a filler: Init does not read param for the weapon message.
void QuickInfo::ShowWeaponUnFired() { Init(QuickInfoType::Weapon, 0); }

void QuickInfo::ShowGameLocked(int level) { Init(QuickInfoType::GameLocked, level); }

void QuickInfo::ClosePopup() { Popups::Close(kPopupName); }

GameObject* QuickInfo::OpenPopup() { return Popups::Open(kPopupName); }

void QuickInfo::Init(QuickInfoType type, int param) {
  GameObject* popup = OpenPopup();
  // Without a popup there is neither a sound nor any use of the group references, which may still
  // be empty.
  if (!popup) return;
  // Something that waits for a level knocks like every lock; a weapon not ready rings the notice.
  PlayEffectClip(*popup, type == QuickInfoType::Weapon ? "notice" : "lock");
  // The group of the previous notice stays active when the popup closes, so all three are cleared
  // before one is chosen.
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
