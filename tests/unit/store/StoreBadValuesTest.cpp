/*
 * Puts values into the store that the game would not have written and checks how they are read.
 * The first cases fill a desktop table with rows of wrong types and ranges by plain SQL, then open
 * a store and compare each row with the entry and the warning listed in kRows. The last case
 * writes extreme ints through Prefs, reloads the scene so that the game meets them, and plays a
 * short session for each of forty players.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <optional>
#include <random>

#include "account/StorageKeys.h"
#include "support/EngineFixture.h"
#include "unit/store/DesktopStore.h"
#include "unit/store/StoreFixture.h"

namespace pelloran::testing {
namespace {

using StoreBadValuesTest = StoreFixture;

// One row of the table and what must come of it. An empty `reads` means that the key must be
// absent; `warns` asks for exactly one warning that names the key.
struct StoredRowCase {
  const char* key;
  const char* typeAndValue;  // SQL for the type and value columns
  std::optional<PrefEntry> reads;
  bool warns;
};

// A number of the neighbouring type is taken over with a warning if it fits: 5.0 stored as an int
// reads as 5, but 5.5 is dropped. 4294967296 is 2^32, which a plain cast to 32 bits would turn
// into 0, so it must read as absent instead.
const StoredRowCase kRows[] = {
    {"goodInt", "1, 42", PrefEntry{.key = "goodInt", .type = PrefType::Int, .intValue = 42}, false},
    {"goodFloat", "2, 0.75", PrefEntry{.key = "goodFloat", .type = PrefType::Float, .floatValue = 0.75f}, false},
    {"goodString", "3, 'Player 7'", PrefEntry{.key = "goodString", .type = PrefType::String, .stringValue = "Player 7"},
     false},
    {"nullInt", "1, NULL", std::nullopt, true},
    {"nullString", "3, NULL", std::nullopt, true},
    {"textAsInt", "1, 'abc'", std::nullopt, true},
    {"wholeRealAsInt", "1, 5.0", PrefEntry{.key = "wholeRealAsInt", .type = PrefType::Int, .intValue = 5}, true},
    {"fractionAsInt", "1, 5.5", std::nullopt, true},
    {"intBeyondRange", "1, 4294967296", std::nullopt, true},
    {"realBeyondIntRange", "1, 1e12", std::nullopt, true},
    {"blobAsInt", "1, x'0102'", std::nullopt, true},
    {"integerAsFloat", "2, 3", PrefEntry{.key = "integerAsFloat", .type = PrefType::Float, .floatValue = 3.0f}, true},
    {"textAsFloat", "2, 'loud'", std::nullopt, true},
    {"realBeyondFloatRange", "2, 1e300", std::nullopt, true},
    {"numberAsString", "3, 42", std::nullopt, true},
    {"blobAsString", "3, x'00ff'", std::nullopt, true},
    {"unknownTypeCode", "9, 1", std::nullopt, true},
    {"textTypeCode", "'int', 1", std::nullopt, true},
};

// Rows no version of the game writes, in the loosest table layout the store accepts.
void WriteRows(const std::filesystem::path& file) {
  // The value column has no declared type, so SQLite keeps each literal as it is written: 5.0
  // stays a real and 'abc' stays text.
  std::string sql = "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);";
  for (const StoredRowCase& row : kRows)
    sql += "INSERT INTO prefs VALUES('" + std::string(row.key) + "', " + row.typeAndValue + ");";
  // SQLite allows NULL in a text primary key, so this insert succeeds and leaves a row without a
  // key.
  sql += "INSERT INTO prefs VALUES(NULL, 1, 1);";
  ExecSql(file, sql);
}

TEST_F(StoreBadValuesTest, UnusableRowsReadAsAbsentNeighbouringTypesAreConvertedAndEachIsLogged) {
  WriteRows(StorePath());
  auto store = OpenStore();
  for (const StoredRowCase& row : kRows) {
    SCOPED_TRACE(row.key);
    // The quotes belong to the search text, so a key cannot match as part of a longer word.
    EXPECT_EQ(LogLinesWith({"warning: ", std::string("\"") + row.key + "\""}).size(), row.warns ? 1u : 0u);
    ASSERT_EQ(store->HasKey(row.key), row.reads.has_value());
    if (!row.reads) continue;
    // Looks at the entry itself, because a getter would hide a wrong type behind its default.
    const auto all = store->All();
    const auto entry = std::find_if(all.begin(), all.end(), [&](const PrefEntry& e) { return e.key == row.key; });
    ASSERT_NE(entry, all.end());
    EXPECT_EQ(entry->type, row.reads->type);
    // All three values are compared, so the fields of the other types must still hold their
    // defaults.
    EXPECT_EQ(entry->intValue, row.reads->intValue);
    EXPECT_EQ(entry->floatValue, row.reads->floatValue);
    EXPECT_EQ(entry->stringValue, row.reads->stringValue);
  }
  EXPECT_EQ(LogLinesWith({"warning: ", "without a key"}).size(), 1u);
  EXPECT_TRUE(LogLinesWith({"error: "}).empty());
}

TEST_F(StoreBadValuesTest, AWriteReplacesAnUnusableRow) {
  WriteRows(StorePath());
  // The temporary store closes with this statement, so the next line reads the row from the file,
  // where the unusable text stood under the same key.
  OpenStore()->SetInt("textAsInt", 3);
  EXPECT_EQ(OpenStore()->GetInt("textAsInt"), 3);
}

// The ints of the record that start-up, the menus and the boards read, each of which a damaged
// or edited store may hold at any value.
const std::vector<std::string> kGameInts = [] {
  // Twelve single keys, then four suffixes for each of six mission types: 36 keys in all.
  std::vector<std::string> keys = {StorageKeys::kPlayerLevel,
                                   StorageKeys::kPlayerCoinCount,
                                   StorageKeys::kPlayerXpCount,
                                   StorageKeys::kPlayerSpinCount,
                                   StorageKeys::kPlayerWeaponSelectedId,
                                   StorageKeys::kAvatarId,
                                   StorageKeys::kProgressAreaCounter,
                                   StorageKeys::kWeaponCharged,
                                   StorageKeys::kMissionMainRewardCollected,
                                   StorageKeys::kSetNotificationIcon,
                                   StorageKeys::kVolumeOnOff,
                                   StorageKeys::kLatestGtcVersionAccepted};
  for (const char* type :
       {"CollectGold", "PlayRounds", "WinRounds", "ReachLevel", "CollectTrophy", "CollectSpecialItem"})
    for (const char* suffix : {StorageKeys::kMissionCounterSuffix, StorageKeys::kMissionTargetSuffix,
                               StorageKeys::kMissionRewardCollectedSuffix, StorageKeys::kMissionRewardFactorSuffix})
      keys.push_back(StorageKeys::Mission(type, suffix));
  return keys;
}();

// Values at and near the ends of the int range and around zero, or any int at all.
int ExtremeInt(std::mt19937& generator) {
  static const int kEnds[] = {INT_MIN, INT_MIN + 1, -60'000'000, -1, 0, 1, 2, 5, 60'000'000, INT_MAX - 1, INT_MAX};
  // One draw in four gives any int; the others pick evenly among the eleven values of kEnds.
  if (std::uniform_int_distribution<int>(0, 3)(generator) == 0)
    return std::uniform_int_distribution<int>(INT_MIN, INT_MAX)(generator);
  return kEnds[std::uniform_int_distribution<size_t>(0, std::size(kEnds) - 1)(generator)];
}

// A player whose store holds extreme ints plays as after a restart: the menu, the missions, a game
// with spins, and home again, frames between. An overflow anywhere stops the sanitizer build.
class StoredExtremesTest : public EngineFixture {
 protected:
  // Sends one request and lets half a second pass. Either value of `ok` will do, since odd stored
  // values may make a command impossible; what fails is an answer without it.
  void Play(const Json& request) {
    const Json answer = Request(request);
    ASSERT_TRUE(answer.is_object() && answer["ok"].is_boolean()) << request.dump() << " -> " << answer.dump();
    Advance(0.5);
  }
};

TEST_F(StoredExtremesTest, APlayerWithExtremeStoredIntsPlaysOn) {
  // The fixed seed repeats the same raw draws on every run, and the trace below names the values
  // of a player who fails.
  std::mt19937 generator(20261225);
  for (int player = 0; player < 40; ++player) {
    // The framework has already set up the first player and will tear down the last, so each round
    // ends the current engine before starting its own.
    TearDown();
    SetUp();
    GiveTodaysDailyBonus();
    LoadScene("MainScene");
    std::string damaged;
    // One to eight writes. A key may be drawn twice; its later value then counts, though the trace
    // lists both.
    for (int i = std::uniform_int_distribution<int>(1, 8)(generator); i > 0; --i) {
      const std::string& key = kGameInts[std::uniform_int_distribution<size_t>(0, kGameInts.size() - 1)(generator)];
      const int value = ExtremeInt(generator);
      Prefs::SetInt(key, value);
      damaged += key + "=" + std::to_string(value) + " ";
    }
    SCOPED_TRACE(damaged);
    // Loaded a second time so that the scene starts with the values just stored.
    LoadScene("MainScene");
    Advance(1);
    Play({{"cmd", "tap"}, {"handler", "MenuMission.OpenMissionPopup"}});
    Play({{"cmd", "call"}, {"name", "MissionPopupWrapper.CollectCompletedMissions"}});
    Play({{"cmd", "tap"}, {"path", "MainMenuScreen/Games/Game1"}});
    for (int spin = 0; spin < 5; ++spin)
      Play({{"cmd", "call"}, {"name", "GameWrapper.TriggerRandomBox"}, {"args", {true}}});
    Play({{"cmd", "tap"}, {"handler", "HomeButton.HomeClick"}});
    Advance(3);
  }
}

}  // namespace
}  // namespace pelloran::testing
