#include "account/LevelUpWrapper.h"

namespace pelloran {

// Opening the popup arrives with the level-up popup.
void LevelUpWrapper::ShowPopup() {}

// The level, bonus and unlocked item texts arrive with the level-up popup.
void LevelUpWrapper::UpdateUserLevel(int) {}

}  // namespace pelloran
