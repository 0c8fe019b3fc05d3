#pragma once
#include <string>

// Every key of the preferences store, for the whole game, in one place. A key
// that is a prefix is completed by a game id, a trophy id, a mission type name
// or a scene name, directly appended.
namespace pelloran::StorageKeys {

// Player record.
inline constexpr char kFirstLoad[] = "firstLoad";
inline constexpr char kPlayerId[] = "playerId";
inline constexpr char kPlayerCoinCount[] = "playerCoinCount";
inline constexpr char kPlayerSpinCount[] = "playerSpinCount";
inline constexpr char kPlayerLevel[] = "playerLevel";
inline constexpr char kPlayerXpCount[] = "playerXpCount";
inline constexpr char kPlayerWeaponSelectedId[] = "playerWeaponSelectedId";

// Player panel and profile.
inline constexpr char kAvatarId[] = "avatar_id";
inline constexpr char kUserName[] = "user_name";

// Boards and boosters.
inline constexpr char kProgressAreaCounter[] = "ProgressArea_PROGRESS_COUNTER";
inline constexpr char kGameSpecialWinCountPrefix[] = "gameSpecialWinCount";
// 1 while the weapon is charged and not yet fired.
inline constexpr char kWeaponCharged[] = "weaponCharged";

// Missions: "mission_" + type name + one of the suffixes.
inline constexpr char kMissionPrefix[] = "mission_";
inline constexpr char kMissionCounterSuffix[] = "_counter";
inline constexpr char kMissionTargetSuffix[] = "_target";
inline constexpr char kMissionRewardCollectedSuffix[] = "_reward_collected";
inline constexpr char kMissionRewardFactorSuffix[] = "_reward_factor";
inline constexpr char kMissionIds[] = "MISSION_IDS";
inline constexpr char kMissionLastDate[] = "MISSION_LAST_DATE";
inline constexpr char kMissionMainRewardCollected[] = "MISSION_MAIN_REWARD_COLLECTED";
inline constexpr char kSetNotificationIcon[] = "SET_NOTIFICATION_ICON";

// Trophies and daily bonus.
inline constexpr char kTrophyUnlockedPrefix[] = "trophy_unlocked_";
inline constexpr char kDailyBonusLastDate[] = "DAILY_BONUS_LAST_DATE";

// Game information popup: "INFO_OPENED" + scene name.
inline constexpr char kInfoOpenedPrefix[] = "INFO_OPENED";

// Settings and terms.
inline constexpr char kSettingsVolumeMusic[] = "SETTINGS_VOLUME_MUSIC";
inline constexpr char kSettingsVolumeEffects[] = "SETTINGS_VOLUME_EFFECTS";
inline constexpr char kVolumeOnOff[] = "VOLUME_ON_OFF";
inline constexpr char kLatestGtcVersionAccepted[] = "LATEST_GTC_VESRION_ACCEPTED";

// Coin shop: the ids of the store transactions already credited, separated by spaces.
inline constexpr char kIapCreditedTransactions[] = "IAP_CREDITED_TRANSACTIONS";

inline std::string GameSpecialWinCount(int gameId) { return kGameSpecialWinCountPrefix + std::to_string(gameId); }
inline std::string TrophyUnlocked(int trophyId) { return kTrophyUnlockedPrefix + std::to_string(trophyId); }
inline std::string InfoOpened(const std::string& sceneName) { return kInfoOpenedPrefix + sceneName; }
inline std::string Mission(const std::string& typeName, const char* suffix) {
  return kMissionPrefix + typeName + suffix;
}

}  // namespace pelloran::StorageKeys
