// The stored player record: first run, load, reset and the record's getters.
#include "account/StatusGold.h"
#include "account/UserInfo.h"
#include "boosters/ProgressArea.h"
#include "missions/MissionPopupWrapper.h"
#include "platform/store/PrefsStore.h"
#include "platform/text/Guid.h"
#include "rewards/DailyBonus.h"
#include "rewards/TrophiesWrapper.h"
#include "settings/GTC.h"
#include "settings/PopupSettings.h"

namespace pelloran {

namespace {
constexpr int kFirstRunCoins = 30000;
}

void StatusGold::LoadUserData() {
  statics.firstLoad = Prefs::GetInt(DataStorageKeys::firstLoad, 0);
  if (statics.firstLoad == 0) WriteFirstRunRecord();
  ReadRecord();
  CalculateXpTreshold();
  MissionPopupWrapper::InitializeMission();
  GTC::CheckGTC();
  SetCoinText(statics.coinTargetCount);
  if (statics.firstLoad != 0) DailyBonus::InitializeDailyBonus();
}

void StatusGold::WriteFirstRunRecord() {
  Prefs::SetInt(DataStorageKeys::firstLoad, 1);
  Prefs::SetString(DataStorageKeys::playerId, NewGuid());
  Prefs::SetInt(DataStorageKeys::playerCoinCount, kFirstRunCoins);
  Prefs::SetInt(DataStorageKeys::playerSpinCount, 0);
  Prefs::SetInt(DataStorageKeys::playerLevel, 1);
  Prefs::SetInt(DataStorageKeys::playerXpCount, 0);
  Prefs::SetInt(DataStorageKeys::playerWeaponSelectedId, 0);
  TrophiesWrapper::SetInitialState();
  MissionPopupWrapper::SetInitialState();
  UserInfo::ResetAvatarId();
  UserInfo::GenerateName();
  ProgressArea::ResetCounter();
  DailyBonus::SetInitialState();
  GTC::ResetGTC();
  PopupSettings::ResetSettings();
}

void StatusGold::ReadRecord() {
  statics.coinCount = statics.coinTargetCount = Prefs::GetInt(DataStorageKeys::playerCoinCount, 0);
  statics.spinCount = Prefs::GetInt(DataStorageKeys::playerSpinCount, 0);
  statics.playerLevel = Prefs::GetInt(DataStorageKeys::playerLevel, 0);
  statics.playerXpCount = Prefs::GetInt(DataStorageKeys::playerXpCount, 0);
}

void StatusGold::ResetUserData() {
  Prefs::SetInt(DataStorageKeys::firstLoad, 0);
  LoadUserData();
}

std::string StatusGold::GetPlayerId() { return Prefs::GetString(DataStorageKeys::playerId, ""); }

int StatusGold::GetWeaponSelectedId() { return Prefs::GetInt(DataStorageKeys::playerWeaponSelectedId, 0); }

void StatusGold::SetWeaponSelectedId(int id) { Prefs::SetInt(DataStorageKeys::playerWeaponSelectedId, id); }

int StatusGold::GetSpinCount() { return statics.spinCount; }

void StatusGold::IncreaseSpinCount() {
  statics.spinCount += 1;
  Prefs::SetInt(DataStorageKeys::playerSpinCount, statics.spinCount);
  UserInfo::UpdateUserInfoSpinCount(statics.spinCount);
  MissionPopupWrapper::ProcessCounter(1, MissionPopupWrapper::MissionType::PlayRounds);
}

int StatusGold::GetPlayerLevel() { return statics.playerLevel; }

void StatusGold::SetPlayerLevel(int level) {
  statics.playerLevel = level;
  Prefs::SetInt(DataStorageKeys::playerLevel, level);
}

int StatusGold::GetPlayerXpCount() { return statics.playerXpCount; }

int StatusGold::GetPlayerXpCountTreshold() { return statics.playerXpCountTrashold; }

}  // namespace pelloran
