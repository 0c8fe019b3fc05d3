/*
 * Shows or hides the mission badge according to a stored flag, 1 for waiting and 0 for seen. The
 * flag is written before the icon is touched, and the icon is optional, so a badge set while no
 * icon is known appears at the next Start. Opening the mission popup clears it.
 */
#include "missions/MenuMission.h"

#include "missions/MissionPopupWrapper.h"
#include "platform/core/ClassState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handlers.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {

void MenuMission::Statics::Visit(FieldVisitor& v) {
  v.Field("notificationIconStatic", notificationIconStatic);
  v.Field("SET_NOTIFICATION_ICON", SET_NOTIFICATION_ICON);
}

void MenuMission::VisitFields(FieldVisitor& v) { v.Field("notificationIcon", notificationIcon); }

void MenuMission::Start() {
  statics.notificationIconStatic = notificationIcon;
  DisplayNotificationIcon();
}

void MenuMission::OpenMissionPopup() {
  MissionPopupWrapper::OpenPopup();
  HideNotificationIcon();
}

void MenuMission::SetNotificatinIcon() {
  Prefs::SetInt(statics.SET_NOTIFICATION_ICON, 1);
  DisplayNotificationIcon();
}

// This only ever switches the icon on. A flag of 0 leaves it as it is, which relies on the icon
// starting inactive and on HideNotificationIcon to switch it off.
void MenuMission::DisplayNotificationIcon() {
  if (statics.notificationIconStatic && Prefs::GetInt(statics.SET_NOTIFICATION_ICON) == 1)
    statics.notificationIconStatic->SetActive(true);
}

void MenuMission::HideNotificationIcon() {
  Prefs::SetInt(statics.SET_NOTIFICATION_ICON, 0);
  if (statics.notificationIconStatic) statics.notificationIconStatic->SetActive(false);
}

PELLORAN_REGISTER_COMPONENT(MenuMission)
PELLORAN_CLASS_STATE(MenuMission)
PELLORAN_TAP_HANDLER(MenuMission, OpenMissionPopup)

}  // namespace pelloran
