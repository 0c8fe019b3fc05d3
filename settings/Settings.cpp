#include "settings/Settings.h"

#include "settings/PopupSettings.h"

namespace pelloran {

void Settings::SettingsClick() { PopupSettings::OpenPopup(); }

PELLORAN_REGISTER_COMPONENT(Settings)

}  // namespace pelloran
