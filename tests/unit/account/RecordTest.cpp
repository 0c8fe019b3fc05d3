/*
 * Checks how the player's record is created, loaded, completed, healed, reset and stored. Two
 * kinds of state are in play: the prefs store, which stands for what survives between runs, and
 * the static class fields, which ClassState::ResetAll returns to their initial values. A restart
 * is therefore played as ResetAll followed by LoadUserData, and a damaged or partial record as
 * prefs written before the load. The stored first-load flag decides whether the load writes a new
 * record or reads the existing one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>
#include <regex>

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "account/UserInfo.h"
#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

using RecordTest = EngineFixture;

TEST_F(RecordTest, AnEmptyStoreGetsTheFirstRunRecordAndTheLevelOneThreshold) {
  StatusGold::LoadUserData();

  EXPECT_EQ(Prefs::GetInt(StorageKeys::kFirstLoad), 1);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerCoinCount), 30000);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerLevel), 1);
  // These keys must exist with the value 0, not just be absent. The default of -1 in the read
  // below tells a stored 0 from a missing key.
  for (const char* zeroKey : {StorageKeys::kPlayerSpinCount, StorageKeys::kPlayerXpCount,
                              StorageKeys::kPlayerWeaponSelectedId, StorageKeys::kProgressAreaCounter,
                              StorageKeys::kLatestGtcVersionAccepted, StorageKeys::kMissionMainRewardCollected}) {
    EXPECT_TRUE(Prefs::HasKey(zeroKey)) << zeroKey;
    EXPECT_EQ(Prefs::GetInt(zeroKey, -1), 0) << zeroKey;
  }
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kAvatarId), 1);
  EXPECT_TRUE(std::regex_match(StatusGold::GetPlayerId(),
                               std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")));
  std::smatch name;
  // The match results point into this string, so it needs a name and must outlive them.
  const std::string userName = Prefs::GetString(StorageKeys::kUserName);
  // Stops the test on a mismatch, since the number below is read from the first capture group.
  ASSERT_TRUE(std::regex_match(userName, name, std::regex("Player (\\d{5})"))) << userName;
  EXPECT_GE(std::stoi(name[1]), 10001);
  EXPECT_LE(std::stoi(name[1]), 19998);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(StorageKeys::kSettingsVolumeMusic), 0.4f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(StorageKeys::kSettingsVolumeEffects), 0.75f);
  EXPECT_TRUE(Prefs::HasKey(StorageKeys::kDailyBonusLastDate));
  EXPECT_TRUE(Prefs::HasKey(StorageKeys::Mission("PlayRounds", StorageKeys::kMissionCounterSuffix)));
  // The default of 1 would show up here if the key were missing.
  EXPECT_EQ(Prefs::GetInt(StorageKeys::Mission("CollectGold", StorageKeys::kMissionRewardFactorSuffix), 1), 0);

  const auto& s = StatusGold::statics;
  // The field keeps the flag as it was found at the load, 0 on a first run, while the store
  // already holds 1 for the next start. A later start therefore sees 1 in both.
  EXPECT_EQ(s.firstLoad, 0);
  EXPECT_EQ(s.coinCount, 30000);
  EXPECT_EQ(s.coinTargetCount, 30000);
  EXPECT_EQ(s.playerLevel, 1);
  EXPECT_EQ(s.playerXpCount, 0);
  EXPECT_EQ(s.spinCount, 0);
  EXPECT_EQ(s.playerXpCountTrashold, 2000);
}

TEST_F(RecordTest, ALaterStartKeepsTheRecordAndThePlayerId) {
  StatusGold::LoadUserData();
  const std::string id = StatusGold::GetPlayerId();
  StatusGold::SetCoinCount(45000);
  StatusGold::SetPlayerLevel(4);
  StatusGold::IncreaseSpinCount();
  // Settles the day's bonus beforehand, so that the load below adds nothing to the 45000 coins.
  GiveTodaysDailyBonus();

  // Clears the fields but not the store, so that whatever is right after the next load must have
  // come from the prefs.
  ClassState::ResetAll();
  StatusGold::LoadUserData();
  EXPECT_EQ(StatusGold::statics.firstLoad, 1);
  EXPECT_EQ(StatusGold::GetPlayerId(), id);
  // Read a second time to make sure that reading the id does not generate a new one.
  EXPECT_EQ(StatusGold::GetPlayerId(), id);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 45000);
  EXPECT_EQ(StatusGold::GetPlayerLevel(), 4);
  EXPECT_EQ(StatusGold::GetSpinCount(), 1);
  // The load works the threshold out from the stored level; level 4 needs 15000.
  EXPECT_EQ(StatusGold::GetPlayerXpCountTreshold(), 15000);
}

TEST_F(RecordTest, ResetGivesANewPlayerWithTheFirstRunCoins) {
  StatusGold::LoadUserData();
  const std::string id = StatusGold::GetPlayerId();
  StatusGold::SetCoinCount(900000);
  StatusGold::SetPlayerLevel(12);

  // Unlike a plain load, this discards an existing record: the id changes and the 900000 coins and
  // level 12 are gone. The first-load flag is 1 again afterwards, so the next start keeps the new
  // player.
  StatusGold::ResetUserData();
  EXPECT_NE(StatusGold::GetPlayerId(), id);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 30000);
  EXPECT_EQ(StatusGold::GetPlayerLevel(), 1);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kFirstLoad), 1);
}

TEST_F(RecordTest, AfterTheDebugWipeTheRunGoesOnAndTheNextLoadStartsAfresh) {
  StatusGold::LoadUserData();
  StatusGold::SetCoinCount(77000);
  const std::string id = StatusGold::GetPlayerId();
  // Empties the store only. The coin count lives in a class field and carries on until the next
  // load, which finds no first-load flag and writes a new record.
  Prefs::DeleteAll();
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 77000);
  EXPECT_EQ(StatusGold::GetPlayerId(), "");

  StatusGold::LoadUserData();
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 30000);
  EXPECT_NE(StatusGold::GetPlayerId(), id);
}

// What an older version left when killed during its first run, or what a damaged file kept.
struct IncompleteRecord {
  const char* name;
  std::vector<std::pair<const char*, int>> stored;  // besides "firstLoad" = 1
  // What the fields must hold after the load: the stored value where there is one, the first-run
  // value otherwise.
  int coins, level;
};

TEST_F(RecordTest, AnIncompleteRecordIsCompletedFromTheFirstRunValuesAndKeepsWhatItHas) {
  // In the last case the level is missing while coins and experience are there, so each value has
  // to be completed on its own and not the record as a whole.
  const IncompleteRecord cases[] = {
      {"only firstLoad", {}, 30000, 1},
      {"coins and level kept", {{StorageKeys::kPlayerCoinCount, 45000}, {StorageKeys::kPlayerLevel, 4}}, 45000, 4},
      {"no level", {{StorageKeys::kPlayerCoinCount, 120}, {StorageKeys::kPlayerXpCount, 7}}, 120, 1},
  };
  for (const IncompleteRecord& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so both the store and the fields are cleared; otherwise keys
    // from the previous case would hide a missing one.
    Prefs::DeleteAll();
    ClassState::ResetAll();
    // With the flag set, the load treats the record as existing and has to fill the gaps instead
    // of starting a new player.
    Prefs::SetInt(StorageKeys::kFirstLoad, 1);
    GiveTodaysDailyBonus();
    for (const auto& [key, value] : c.stored) Prefs::SetInt(key, value);
    StatusGold::LoadUserData();
    EXPECT_EQ(StatusGold::statics.firstLoad, 1);
    EXPECT_EQ(StatusGold::GetCoinTargetCount(), c.coins);
    EXPECT_EQ(StatusGold::GetPlayerLevel(), c.level);
    EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerLevel), c.level);
    // Eight, three times four and twelve hex digits make 32, plus four hyphens.
    EXPECT_EQ(StatusGold::GetPlayerId().size(), 36u);
    for (const char* key : {StorageKeys::kPlayerSpinCount, StorageKeys::kPlayerXpCount,
                            StorageKeys::kPlayerWeaponSelectedId, StorageKeys::kUserName})
      EXPECT_TRUE(Prefs::HasKey(key)) << key;
  }
}

// A value that no play gives, stored by a damaged record, and what the load makes of it.
struct DamagedValue {
  const char* key;
  // The class field that the stored value ends up in. Its name can differ from the key's, as with
  // the coins, which are loaded into coinTargetCount.
  const char* field;
  int stored;
  int loaded;
};

TEST_F(RecordTest, ValuesThatNoPlayGivesAreHealedAtLoadLoggedAndStoredHealed) {
  const int top = StatusGold::kTopLevel;
  // Levels are held between 1 and the top level, the other counts at 0 or more. Each row damages
  // one value, and the rest of the record is completed by the load.
  const DamagedValue cases[] = {
      {StorageKeys::kPlayerLevel, "playerLevel", -100, 1},
      {StorageKeys::kPlayerLevel, "playerLevel", -5, 1},
      {StorageKeys::kPlayerLevel, "playerLevel", 0, 1},
      {StorageKeys::kPlayerLevel, "playerLevel", INT_MIN, 1},
      {StorageKeys::kPlayerLevel, "playerLevel", top + 1, top},
      {StorageKeys::kPlayerLevel, "playerLevel", INT_MAX, top},
      {StorageKeys::kPlayerSpinCount, "spinCount", INT_MIN, 0},
      {StorageKeys::kPlayerXpCount, "playerXpCount", -5, 0},
      {StorageKeys::kPlayerCoinCount, "coinTargetCount", -10000, 0},
  };
  const QuietLog quiet;
  for (const DamagedValue& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
    Prefs::DeleteAll();
    ClassState::ResetAll();
    Prefs::SetInt(StorageKeys::kFirstLoad, 1);
    GiveTodaysDailyBonus();
    Prefs::SetInt(c.key, c.stored);
    // Throws away lines logged so far, so that the count below covers this load alone.
    Log::TakeLines();
    StatusGold::LoadUserData();
    EXPECT_EQ(ClassState::Read(std::string("StatusGold.") + c.field), Json(c.loaded));
    // The healed value is written back, so the next start finds nothing to repair.
    EXPECT_EQ(Prefs::GetInt(c.key), c.loaded);
    const std::vector<std::string> lines = Log::TakeLines();
    // Exactly one line must name the key: none would hide the repair, and two would report it
    // twice.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(c.key) != std::string::npos; }),
              1);
  }
}

// Experience is counted within the level, so it cannot tell which level was lost; level 1 keeps
// the rest of the record, and the day's bonus pays level 1's coins instead of taking 40000.
TEST_F(RecordTest, ANegativeStoredLevelLoadsAsLevelOneAndKeepsTheRestOfTheRecord) {
  Prefs::SetInt(StorageKeys::kFirstLoad, 1);
  // Left as it is, this level would give a multiplier of 1 - 100 / 20 = -4, and a bonus of 10000 x
  // -4 would take the player to -10000 coins.
  Prefs::SetInt(StorageKeys::kPlayerLevel, -100);
  Prefs::SetInt(StorageKeys::kPlayerCoinCount, 30000);
  Prefs::SetInt(StorageKeys::kPlayerXpCount, 1500);
  Prefs::SetInt(StorageKeys::kPlayerSpinCount, 321);
  const QuietLog quiet;
  StatusGold::LoadUserData();
  EXPECT_EQ(StatusGold::GetPlayerLevel(), 1);
  EXPECT_EQ(StatusGold::GetPlayerXpCount(), 1500);
  EXPECT_EQ(StatusGold::GetPlayerXpCountTreshold(), 2000);
  EXPECT_EQ(StatusGold::GetSpinCount(), 321);
  // 30000 stored plus 10000 for the day. This test does not settle the bonus first, because its
  // amount is what shows which level was used.
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 40000);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerCoinCount), 40000);
}

TEST_F(RecordTest, PaidSpinsStopAtTheLargestIntInsteadOfWrapping) {
  StatusGold::LoadUserData();
  // The first increase reaches INT_MAX and the second has to stay there, in the field, in the
  // store and in the panel's own counter.
  StatusGold::statics.spinCount = INT_MAX - 1;
  StatusGold::IncreaseSpinCount();
  StatusGold::IncreaseSpinCount();
  EXPECT_EQ(StatusGold::GetSpinCount(), INT_MAX);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerSpinCount), INT_MAX);
  EXPECT_EQ(UserInfo::statics.counterPowerUp, INT_MAX);
}

TEST_F(RecordTest, PaidSpinsAndTheWeaponAreStored) {
  StatusGold::LoadUserData();
  StatusGold::IncreaseSpinCount();
  StatusGold::IncreaseSpinCount();
  EXPECT_EQ(StatusGold::GetSpinCount(), 2);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerSpinCount), 2);
  StatusGold::SetWeaponSelectedId(3);
  EXPECT_EQ(StatusGold::GetWeaponSelectedId(), 3);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerWeaponSelectedId), 3);
}

// Before any load the account holds its class-initialisation values, each under its own name.
TEST_F(RecordTest, EveryClassWideFieldStartsAtItsInitialValue) {
  // Each inner pair starts with a string, so the JSON library builds an object from the list. The
  // whole class is compared at once: adding, renaming or removing a field that the driver can read
  // fails here until the list is updated.
  const Json expected = {
      {"coinCount", 0},
      {"coinTargetCount", 0},
      {"spinCount", 0},
      {"firstLoad", 0},
      {"playerLevel", 0},
      {"playerXpCount", 0},
      {"playerXpCountTrashold", 100000},
      {"textBox", nullptr},
      {"popupGoldAddedStatic", nullptr},
      {"imageGoldAddedStatic", nullptr},
      {"textGoldAddedStatic", nullptr},
      {"imageGoldPlusStatic", nullptr},
      {"setCoinCountInstant", false},
      {"delay", Encode(DateTime::MinValue())},
      {"goldAddedRunning", false},
      {"goldAddedDelay", Encode(Now())},
      {"goldAddedSum", 0},
      {"goldAddedReset", false},
      {"appScreen", "Home"},
      {"sceneLoaded", "MainScene"},
      {"showLevelUp", false},
      {"levelUpBonusAmonut", 0},
  };
  EXPECT_EQ(ClassState::ReadClass("StatusGold"), expected);
}

TEST_F(RecordTest, TheDriverReadsTheAccountFieldsByName) {
  StatusGold::LoadUserData();
  EXPECT_EQ(ClassState::Read("StatusGold.coinTargetCount"), Json(30000));
  EXPECT_EQ(ClassState::Read("StatusGold.playerXpCountTrashold"), Json(2000));
  EXPECT_EQ(ClassState::Read("StatusGold.appScreen"), Json("Home"));
  EXPECT_EQ(ClassState::Read("StatusGold.sceneLoaded"), Json("MainScene"));
  // Read returns an optional, which is empty for a name it cannot resolve.
  EXPECT_TRUE(ClassState::Read("StatusGold.delay").has_value());
}

}  // namespace
}  // namespace pelloran::testing
