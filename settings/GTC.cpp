#include "settings/GTC.h"

#include "account/StorageKeys.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {

void GTC::ResetGTC() { Prefs::SetInt(StorageKeys::kLatestGtcVersionAccepted, 0); }

// The terms popup arrives with the terms acceptance.
void GTC::CheckGTC() {}

}  // namespace pelloran
