#include "rewards/TrophiesWrapper.h"

namespace pelloran {

// Locking walks the trophy cards of the trophy popup, which arrive with the trophies.
void TrophiesWrapper::SetInitialState() {}

}  // namespace pelloran
