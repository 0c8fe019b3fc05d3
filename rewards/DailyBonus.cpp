#include "rewards/DailyBonus.h"

#include "account/StorageKeys.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {

void DailyBonus::SetInitialState() { Prefs::SetString(StorageKeys::kDailyBonusLastDate, ""); }

// The bonus check arrives with the daily bonus.
void DailyBonus::InitializeDailyBonus() {}

}  // namespace pelloran
