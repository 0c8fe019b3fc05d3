// A fresh player's daily missions through the real game: the first draw, a set advanced by
// real spins and wins, a row and the main reward each paid once across taps and a restart, and
// a new set at the first load of the next day.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "blackbox/GameProcess.h"
#include "blackbox/Requests.h"

namespace pelloran::blackbox {
namespace {

constexpr const char* kBadge = "CanvasMainMenu/MenuButtons/Missions/NotificationIcon";
constexpr const char* kMenuButton = "CanvasMainMenu/MenuButtons/Missions";
constexpr const char* kRounds = "CanvasPopups/Mission/ScrollPanel/Content/Rounds";
// Ends in a slash so that a face name can follow directly; kRounds names the row itself and needs
// "/Faces/" in between.
constexpr const char* kMainFaces = "CanvasPopups/Mission/Panel/MainReward/Faces/";

// Berlin time for the game, set before it starts.
struct BerlinTime {
  // A POSIX rule instead of a zone name, so no zone database is needed. POSIX counts offsets
  // westwards, which makes CET-1 one hour ahead of UTC; summer time runs from the last Sunday of
  // March to the last Sunday of October. Both days of the test come before 29 March 2026, hence
  // +01:00 in both expected dates.
  BerlinTime() { setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1); }
};

class MissionsBlackBox : public ::testing::Test {
 protected:
  std::vector<std::string> Args() const { return RunArgs(dir_, "2026-03-14T09:30:00", 11); }
  // Reads the target count, which changes as soon as coins are won or paid, because the displayed
  // count follows only after a delay.
  static int Balance(GameProcess& game) { return Field(game, "StatusGold.coinTargetCount"); }
  static void TapAndSettle(GameProcess& game, const std::string& path) {
    Tap(game, path);
    Advance(game, 0.2);
  }
  static void ExpectAValidSetOfToday(const Json& prefs, const std::string& today) {
    EXPECT_EQ(prefs["MISSION_LAST_DATE"]["value"], today);
    EXPECT_EQ(prefs["MISSION_MAIN_REWARD_COLLECTED"]["value"], 0);
    EXPECT_EQ(prefs["SET_NOTIFICATION_ICON"]["value"], 1);
    std::stringstream ids(prefs["MISSION_IDS"]["value"].get<std::string>());
    std::set<int> distinct;
    // The set drops repeats, so "1,2,2" would give a size of 2 and fail. It is also sorted, which
    // makes its last element the highest id.
    for (std::string id; std::getline(ids, id, ',');) distinct.insert(std::stoi(id));
    EXPECT_EQ(distinct.size(), 3u) << prefs["MISSION_IDS"];
    EXPECT_LE(*distinct.rbegin(), 5);
  }
  // Today's set made short as a tester would: two spins, two prize boxes and 1260 coins of wins.
  static void UseShortSet(GameProcess& game) {
    // These writes go to the store, and the test then starts a new game to load them.
    Ask(game, {{"cmd", "prefs.set"}, {"key", "MISSION_IDS"}, {"type", "string"}, {"value", "1,2,0"}});
    for (const auto& [kind, target] : {std::pair{"PlayRounds", 2}, {"WinRounds", 2}, {"CollectGold", 1260}}) {
      const std::string key = std::string("mission_") + kind;
      SetIntPref(game, key + "_counter", 0);
      SetIntPref(game, key + "_target", target);
      SetIntPref(game, key + "_reward_collected", 0);
      SetIntPref(game, key + "_reward_factor", 1);
    }
  }
  // Temple Gems draws a level-3 prize from 0.30; two of them pay 1260 at level 1.
  static void SpinTwoWinningBoxes(GameProcess& game) {
    TapAndSettle(game, "MainMenuScreen/Games/Game1");
    Advance(game, 1.0);
    ASSERT_EQ(Scene(game), "Game1Scene");
    for (int box : {0, 1}) {
      // One draw is queued for one box, just before its tap, so both boxes get the same prize
      // level and form the paying pair.
      Draws(game, {0.30});
      TapBox(game, box);
    }
    Advance(game, 4.0);
  }
  static void GoHome(GameProcess& game) {
    Ask(game, {{"cmd", "tap"}, {"handler", "HomeButton.HomeClick"}});
    Advance(game, 0.5);
    ASSERT_EQ(Scene(game), "MainScene");
  }

  BerlinTime berlin_;
  TempDir dir_;
};

TEST_F(MissionsBlackBox, ASetIsPlayedCollectedOnceAndReplacedTheNextDay) {
  int balance = 0;
  {
    GameProcess game(Args());
    Advance(game, 0.5);
    ExpectAValidSetOfToday(Prefs(game), "2026-03-14T00:00:00.0000000+01:00");
    EXPECT_TRUE(Showing(game, kBadge));
    UseShortSet(game);
  }
  {
    GameProcess game(Args());
    SpinTwoWinningBoxes(game);
    const Json prefs = Prefs(game);
    EXPECT_EQ(prefs["mission_PlayRounds_counter"]["value"], 2);
    EXPECT_EQ(prefs["mission_WinRounds_counter"]["value"], 2);
    EXPECT_EQ(prefs["mission_CollectGold_counter"]["value"], 1260);
    GoHome(game);
    EXPECT_EQ(Prefs(game)["MISSION_IDS"]["value"], "1,2,0") << "the same day keeps the set";

    TapAndSettle(game, kMenuButton);
    EXPECT_TRUE(Showing(game, "CanvasPopups/Mission"));
    EXPECT_FALSE(Showing(game, kBadge));
    // Taken after the spins and after any bonus paid at the start, so the differences below come
    // from mission rewards alone.
    balance = Balance(game);
    TapAndSettle(game, std::string(kRounds) + "/Faces/Green");
    EXPECT_EQ(Balance(game), balance + 2000);
    EXPECT_TRUE(Showing(game, std::string(kRounds) + "/Faces/Complete"));
    EXPECT_EQ(game.Request({{"cmd", "tap"}, {"path", std::string(kRounds) + "/Faces/Green"}})["ok"], false)
        << "the collect face is gone";

    // Only the rounds row has been collected by now, so the main reward depends on the three
    // missions being complete, not on their rows being collected. It adds 10000 to the row's 2000,
    // which gives 12000 over the same starting balance.
    TapAndSettle(game, std::string(kMainFaces) + "Green");
    EXPECT_EQ(Balance(game), balance + 12000);
    EXPECT_TRUE(Showing(game, std::string(kMainFaces) + "Complete"));
    balance = Balance(game);
  }
  GameProcess game(Args());
  Advance(game, 0.5);
  EXPECT_EQ(Balance(game), balance) << "a restart pays nothing more";
  TapAndSettle(game, kMenuButton);
  EXPECT_TRUE(Showing(game, std::string(kRounds) + "/Faces/Complete"));
  EXPECT_TRUE(Showing(game, std::string(kMainFaces) + "Complete"));
  EXPECT_FALSE(Showing(game, std::string(kMainFaces) + "Green"));
  TapAndSettle(game, "CanvasPopups/Mission/Panel/Close");
  EXPECT_FALSE(Showing(game, "CanvasPopups/Mission"));

  // Half an hour past midnight in Berlin is still 23:30 on the 14th in UTC, so a day counted in
  // UTC would keep the old set here.
  Ask(game, {{"cmd", "clock"}, {"set", "2026-03-15T00:30:00"}});
  // Moving the clock does not load the menu again; the trip into a game and back does. No box is
  // opened on the way, so the new counters must still be 0.
  TapAndSettle(game, "MainMenuScreen/Games/Game1");
  GoHome(game);
  const Json next = Prefs(game);
  ExpectAValidSetOfToday(next, "2026-03-15T00:00:00.0000000+01:00");
  EXPECT_TRUE(Showing(game, kBadge));
  TapAndSettle(game, kMenuButton);
  int shown = 0;
  const Json rows = Ask(game, {{"cmd", "find"}, {"component", "MissionItem"}})["objects"];
  for (const auto& row : rows) {
    // The search also returns rows that are switched off, and just the three drawn missions may be
    // active.
    if (!row["active"].get<bool>()) continue;
    ++shown;
    EXPECT_EQ(row["fields"]["counter"], 0) << row["path"];
    EXPECT_EQ(row["fields"]["rewardCollected"], 0) << row["path"];
    EXPECT_EQ(row["fields"]["complete"], false) << row["path"];
  }
  EXPECT_EQ(shown, 3);
  EXPECT_TRUE(Showing(game, std::string(kMainFaces) + "Brown"));
  EXPECT_EQ(Balance(game), balance + 10000) << "the new day pays its daily bonus and no mission reward";
}

}  // namespace
}  // namespace pelloran::blackbox
