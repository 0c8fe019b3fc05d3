#include "account/UserInfo.h"

#include <string>

#include "account/StorageKeys.h"
#include "platform/random/Random.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {

// The spin gauge and the weapon charge arrive with the player panel.
void UserInfo::UpdateUserInfoSpinCount(int) {}

// The level label and experience gauge arrive with the player panel.
void UserInfo::UpdateUserXpCount(int, int) {}

void UserInfo::ResetAvatarId() { Prefs::SetInt(StorageKeys::kAvatarId, 1); }

void UserInfo::GenerateName() {
  Prefs::SetString(StorageKeys::kUserName, "Player " + std::to_string(Random::Range(10001, 19999)));
}

}  // namespace pelloran
