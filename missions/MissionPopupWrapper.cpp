#include "missions/MissionPopupWrapper.h"

#include "account/StorageKeys.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {

void MissionPopupWrapper::SetInitialState() {
  Prefs::SetString(StorageKeys::kMissionLastDate, "");
  Prefs::SetString(StorageKeys::kMissionIds, "");
  Prefs::SetInt(StorageKeys::kMissionMainRewardCollected, 0);
  for (int i = 0; i < kMissionTypeCount; ++i) {
    const std::string type = EnumName(static_cast<MissionType>(i));
    for (const char* suffix : {StorageKeys::kMissionCounterSuffix, StorageKeys::kMissionTargetSuffix,
                               StorageKeys::kMissionRewardCollectedSuffix, StorageKeys::kMissionRewardFactorSuffix})
      Prefs::SetInt(StorageKeys::Mission(type, suffix), 0);
  }
}

// The daily draw arrives with the mission set.
void MissionPopupWrapper::InitializeMission() {}

// Mission progress arrives with the mission rows.
void MissionPopupWrapper::ProcessCounter(int, MissionType) {}

}  // namespace pelloran
