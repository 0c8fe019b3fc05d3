// The stored player record: first run, load, reset and the record's getters.
#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "account/UserInfo.h"
#include "boosters/ProgressArea.h"
#include "missions/MissionPopupWrapper.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/text/Guid.h"
#include "rewards/DailyBonus.h"
#include "rewards/TrophiesWrapper.h"
#include "settings/GTC.h"
#include "settings/PopupSettings.h"

namespace pelloran {

namespace {
// Shared by the first run and by CompleteRecord, so both start a player alike; at level 1, where a
// spin costs 100, it covers 300 spins.
constexpr int kFirstRunCoins = 30000;

// A record cut short (a first run of an older version killed half-way, or rows lost to a damaged
// file) is completed with the first-run values, never shown as a broken player.
void CompleteRecord() {
  using Keys = StatusGold::DataStorageKeys;
  const Prefs::Transaction completion;
  if (Prefs::GetString(Keys::playerId, "").empty()) Prefs::SetString(Keys::playerId, NewGuid());
  const std::pair<const char*, int> firstRunValues[] = {{Keys::playerCoinCount, kFirstRunCoins},
                                                        {Keys::playerSpinCount, 0},
                                                        {Keys::playerLevel, 1},
                                                        {Keys::playerXpCount, 0},
                                                        {Keys::playerWeaponSelectedId, 0}};
  for (const auto& [key, value] : firstRunValues)
    if (!Prefs::HasKey(key)) Prefs::SetInt(key, value);
  if (!Prefs::HasKey(StorageKeys::kUserName)) UserInfo::GenerateName();
}

// A value that no play can give (a level outside the table, a negative count or balance) comes
// from a damaged record. It is taken as the nearest value play can give, so the player keeps as
// much of what the record says as it can, and stored healed.
int ReadHealed(const char* key, int lowest, int highest) {
  const int stored = Prefs::GetInt(key, 0);
  const int healed = std::clamp(stored, lowest, highest);
  if (healed == stored) return stored;
  Log::Warning(std::string("stored ") + key + " " + std::to_string(stored) + " is out of reach; taken as " +
               std::to_string(healed));
  Prefs::SetInt(key, healed);
  return healed;
}
}  // namespace

void StatusGold::LoadUserData() {
  // Keeps the flag as it was before this load. WriteFirstRunRecord stores 1 but leaves this copy
  // at 0, so the rest of the load can still tell a first run.
  statics.firstLoad = Prefs::GetInt(DataStorageKeys::firstLoad, 0);
  if (statics.firstLoad == 0)
    WriteFirstRunRecord();
  else
    CompleteRecord();
  // Runs after either branch, when every key it reads has a value.
  ReadRecord();
  // The threshold is not stored but derived from the level just read; level 1 gives 2000.
  CalculateXpTreshold();
  MissionPopupWrapper::InitializeMission();
  GTC::CheckGTC();
  // ReadRecord has made the shown count equal to the target, so the label gets the balance
  // directly and nothing counts up.
  SetCoinText(statics.coinTargetCount);
  // Skipped on a first run, where WriteFirstRunRecord has called DailyBonus::SetInitialState
  // instead.
  if (statics.firstLoad != 0) DailyBonus::InitializeDailyBonus();
}

// One commit: a first run cut short leaves no record at all, and the next start begins it again.
void StatusGold::WriteFirstRunRecord() {
  const Prefs::Transaction firstRun;
  // The flag can be written first because the transaction commits it together with the values
  // after it.
  Prefs::SetInt(DataStorageKeys::firstLoad, 1);
  Prefs::SetString(DataStorageKeys::playerId, NewGuid());
  Prefs::SetInt(DataStorageKeys::playerCoinCount, kFirstRunCoins);
  Prefs::SetInt(DataStorageKeys::playerSpinCount, 0);
  Prefs::SetInt(DataStorageKeys::playerLevel, 1);
  Prefs::SetInt(DataStorageKeys::playerXpCount, 0);
  Prefs::SetInt(DataStorageKeys::playerWeaponSelectedId, 0);
  // From here on the other classes set up their own parts while the transaction is still open, so
  // a reset through ResetUserData covers them too.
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
  const Prefs::Transaction healing;
  statics.coinCount = statics.coinTargetCount = ReadHealed(DataStorageKeys::playerCoinCount, 0, INT_MAX);
  statics.spinCount = ReadHealed(DataStorageKeys::playerSpinCount, 0, INT_MAX);
  statics.playerLevel = ReadHealed(DataStorageKeys::playerLevel, 1, kTopLevel);
  statics.playerXpCount = ReadHealed(DataStorageKeys::playerXpCount, 0, INT_MAX);
}

void StatusGold::ResetUserData() {
  // Clearing the flag sends LoadUserData down the first-run branch, with a new player id, 30000
  // coins and level 1. If the program stops between the two calls, the next load finds 0 and does
  // the same.
  Prefs::SetInt(DataStorageKeys::firstLoad, 0);
  LoadUserData();
}

std::string StatusGold::GetPlayerId() { return Prefs::GetString(DataStorageKeys::playerId, ""); }

// Read from the store at each call, as the player id is; neither has a copy in statics that could
// fall behind.
int StatusGold::GetWeaponSelectedId() { return Prefs::GetInt(DataStorageKeys::playerWeaponSelectedId, 0); }

void StatusGold::SetWeaponSelectedId(int id) { Prefs::SetInt(DataStorageKeys::playerWeaponSelectedId, id); }

int StatusGold::GetSpinCount() { return statics.spinCount; }

void StatusGold::IncreaseSpinCount() {
  statics.spinCount = SaturatingAdd(statics.spinCount, 1);
  static const PrefKey kSpinCount(DataStorageKeys::playerSpinCount);  // written at every spin
  Prefs::SetInt(kSpinCount, statics.spinCount);
  UserInfo::UpdateUserInfoSpinCount(statics.spinCount);
  MissionPopupWrapper::ProcessCounter(1, MissionPopupWrapper::MissionType::PlayRounds);
}

int StatusGold::GetPlayerLevel() { return statics.playerLevel; }

// A level that no play reaches is held at the nearest one, like a damaged stored level.
void StatusGold::SetPlayerLevel(int level) {
  statics.playerLevel = std::clamp(level, 1, kTopLevel);
  Prefs::SetInt(DataStorageKeys::playerLevel, statics.playerLevel);
}

int StatusGold::GetPlayerXpCount() { return statics.playerXpCount; }

int StatusGold::GetPlayerXpCountTreshold() { return statics.playerXpCountTrashold; }

}  // namespace pelloran
