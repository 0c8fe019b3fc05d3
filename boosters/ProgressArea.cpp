#include "boosters/ProgressArea.h"

#include "account/StorageKeys.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {

// Counting and the lamps arrive with the progress area.
void ProgressArea::IncreaseCounter() {}

void ProgressArea::ResetCounter() { Prefs::SetInt(StorageKeys::kProgressAreaCounter, 0); }

}  // namespace pelloran
