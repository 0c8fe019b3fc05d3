/*
 * Opens the settings popup on a tap and plays the tap sound on that popup, if Find returns it.
 */
#include "settings/Settings.h"

#include "menus/Popups.h"
#include "settings/EffectSound.h"
#include "settings/PopupSettings.h"

namespace pelloran {

void Settings::SettingsClick() {
  PopupSettings::OpenPopup();
  if (GameObject* popup = Popups::Find(PopupSettings::kPopupName)) PlayEffectClip(*popup, "tap");
}

PELLORAN_REGISTER_COMPONENT(Settings)

}  // namespace pelloran
