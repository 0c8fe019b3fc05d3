#include "settings/VolumeButton.h"

#include "account/StorageKeys.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {

bool VolumeButton::VolumeOn() { return Prefs::GetInt(StorageKeys::kVolumeOnOff, 1) == 1; }

}  // namespace pelloran
