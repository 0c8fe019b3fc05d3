// A fresh player's daily missions through the real game: the first draw, a set advanced by
// real spins and wins, a row and the main reward each paid once across taps and a restart, and
// a new set at the first load of the next day.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "blackbox/GameProcess.h"

namespace pelloran::blackbox {
namespace {

constexpr const char* kBadge = "CanvasMainMenu/MenuButtons/Missions/NotificationIcon";
constexpr const char* kMenuButton = "CanvasMainMenu/MenuButtons/Missions";
constexpr const char* kRounds = "CanvasPopups/Mission/ScrollPanel/Content/Rounds";
constexpr const char* kMainFaces = "CanvasPopups/Mission/Panel/MainReward/Faces/";

// Berlin time for the game, set before it starts.
struct BerlinTime {
  BerlinTime() { setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1); }
};

class MissionsBlackBox : public ::testing::Test {
 protected:
  std::vector<std::string> Args() const {
    return {"--data-dir", dir_.str(), "--clock", "2026-03-14T09:30:00", "--seed", "11"};
  }
  static Json Ask(GameProcess& game, const Json& request) {
    const Json answer = game.Request(request);
    EXPECT_EQ(answer["ok"], true) << request << " -> " << answer;
    return answer;
  }
  static Json Prefs(GameProcess& game) { return Ask(game, {{"cmd", "prefs"}})["prefs"]; }
  static int Balance(GameProcess& game) {
    return Ask(game, {{"cmd", "field"}, {"name", "StatusGold.coinTargetCount"}})["value"];
  }
  static bool Shown(GameProcess& game, const std::string& path) {
    return Ask(game, {{"cmd", "object"}, {"path", path}})["object"]["activeInHierarchy"];
  }
  static void Tap(GameProcess& game, const std::string& path) {
    Ask(game, {{"cmd", "tap"}, {"path", path}});
    Ask(game, {{"cmd", "advance"}, {"seconds", 0.2}});
  }
  static void SetInt(GameProcess& game, const std::string& key, int value) {
    Ask(game, {{"cmd", "prefs.set"}, {"key", key}, {"type", "int"}, {"value", value}});
  }
  static void ExpectAValidSetOfToday(const Json& prefs, const std::string& today) {
    EXPECT_EQ(prefs["MISSION_LAST_DATE"]["value"], today);
    EXPECT_EQ(prefs["MISSION_MAIN_REWARD_COLLECTED"]["value"], 0);
    EXPECT_EQ(prefs["SET_NOTIFICATION_ICON"]["value"], 1);
    std::stringstream ids(prefs["MISSION_IDS"]["value"].get<std::string>());
    std::set<int> distinct;
    for (std::string id; std::getline(ids, id, ',');) distinct.insert(std::stoi(id));
    EXPECT_EQ(distinct.size(), 3u) << prefs["MISSION_IDS"];
    EXPECT_LE(*distinct.rbegin(), 5);
  }
  // Today's set made short as a tester would: two spins, two prize boxes and 1260 coins of wins.
  static void UseShortSet(GameProcess& game) {
    Ask(game, {{"cmd", "prefs.set"}, {"key", "MISSION_IDS"}, {"type", "string"}, {"value", "1,2,0"}});
    for (const auto& [kind, target] : {std::pair{"PlayRounds", 2}, {"WinRounds", 2}, {"CollectGold", 1260}}) {
      const std::string key = std::string("mission_") + kind;
      SetInt(game, key + "_counter", 0);
      SetInt(game, key + "_target", target);
      SetInt(game, key + "_reward_collected", 0);
      SetInt(game, key + "_reward_factor", 1);
    }
  }
  // Temple Gems draws a level-3 prize from 0.30; two of them pay 1260 at level 1.
  static void SpinTwoWinningBoxes(GameProcess& game) {
    Tap(game, "MainMenuScreen/Games/Game1");
    Ask(game, {{"cmd", "advance"}, {"seconds", 1.0}});
    ASSERT_EQ(Ask(game, {{"cmd", "scene"}})["scene"], "Game1Scene");
    for (int box : {0, 1}) {
      Ask(game, {{"cmd", "random"}, {"queue", {0.30}}});
      Ask(game, {{"cmd", "tap"}, {"path", "Game/Board/Box" + std::to_string(box)}});
    }
    Ask(game, {{"cmd", "advance"}, {"seconds", 4.0}});
  }
  static void GoHome(GameProcess& game) {
    Ask(game, {{"cmd", "tap"}, {"handler", "HomeButton.HomeClick"}});
    Ask(game, {{"cmd", "advance"}, {"seconds", 0.5}});
    ASSERT_EQ(Ask(game, {{"cmd", "scene"}})["scene"], "MainScene");
  }

  BerlinTime berlin_;
  TempDir dir_;
};

TEST_F(MissionsBlackBox, ASetIsPlayedCollectedOnceAndReplacedTheNextDay) {
  int balance = 0;
  {
    GameProcess game(Args());
    Ask(game, {{"cmd", "advance"}, {"seconds", 0.5}});
    ExpectAValidSetOfToday(Prefs(game), "2026-03-14T00:00:00.0000000+01:00");
    EXPECT_TRUE(Shown(game, kBadge));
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

    Tap(game, kMenuButton);
    EXPECT_TRUE(Shown(game, "CanvasPopups/Mission"));
    EXPECT_FALSE(Shown(game, kBadge));
    balance = Balance(game);
    Tap(game, std::string(kRounds) + "/Faces/Green");
    EXPECT_EQ(Balance(game), balance + 2000);
    EXPECT_TRUE(Shown(game, std::string(kRounds) + "/Faces/Complete"));
    EXPECT_EQ(game.Request({{"cmd", "tap"}, {"path", std::string(kRounds) + "/Faces/Green"}})["ok"], false)
        << "the collect face is gone";

    Tap(game, std::string(kMainFaces) + "Green");
    EXPECT_EQ(Balance(game), balance + 12000);
    EXPECT_TRUE(Shown(game, std::string(kMainFaces) + "Complete"));
    balance = Balance(game);
  }
  GameProcess game(Args());
  Ask(game, {{"cmd", "advance"}, {"seconds", 0.5}});
  EXPECT_EQ(Balance(game), balance) << "a restart pays nothing more";
  Tap(game, kMenuButton);
  EXPECT_TRUE(Shown(game, std::string(kRounds) + "/Faces/Complete"));
  EXPECT_TRUE(Shown(game, std::string(kMainFaces) + "Complete"));
  EXPECT_FALSE(Shown(game, std::string(kMainFaces) + "Green"));
  Tap(game, "CanvasPopups/Mission/Panel/Close");
  EXPECT_FALSE(Shown(game, "CanvasPopups/Mission"));

  Ask(game, {{"cmd", "clock"}, {"set", "2026-03-15T00:30:00"}});
  Tap(game, "MainMenuScreen/Games/Game1");
  GoHome(game);
  const Json next = Prefs(game);
  ExpectAValidSetOfToday(next, "2026-03-15T00:00:00.0000000+01:00");
  EXPECT_TRUE(Shown(game, kBadge));
  Tap(game, kMenuButton);
  int shown = 0;
  const Json rows = Ask(game, {{"cmd", "find"}, {"component", "MissionItem"}})["objects"];
  for (const auto& row : rows) {
    if (!row["active"].get<bool>()) continue;
    ++shown;
    EXPECT_EQ(row["fields"]["counter"], 0) << row["path"];
    EXPECT_EQ(row["fields"]["rewardCollected"], 0) << row["path"];
    EXPECT_EQ(row["fields"]["complete"], false) << row["path"];
  }
  EXPECT_EQ(shown, 3);
  EXPECT_TRUE(Shown(game, std::string(kMainFaces) + "Brown"));
  EXPECT_EQ(Balance(game), balance + 10000) << "the new day pays its daily bonus and no mission reward";
}

}  // namespace
}  // namespace pelloran::blackbox
