#include "settings/PopupSettings.h"

#include "account/StorageKeys.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {

void PopupSettings::ResetSettings() {
  Prefs::SetFloat(StorageKeys::kSettingsVolumeMusic, kDefaultVolumeMusic);
  Prefs::SetFloat(StorageKeys::kSettingsVolumeEffects, kDefaultVolumeEffects);
}

float PopupSettings::GetVolumeEffects() {
  return Prefs::GetFloat(StorageKeys::kSettingsVolumeEffects, kDefaultVolumeEffects);
}

}  // namespace pelloran
