// A fresh player through the real game: the first-run record, paid spins with
// scripted draws that win, the counter after its delays, a level-up and a restart.
#include <gtest/gtest.h>

#include <regex>

#include "blackbox/GameProcess.h"

namespace pelloran::blackbox {
namespace {

class BoardBlackBox : public ::testing::Test {
 protected:
  std::vector<std::string> Args() const {
    return {"--data-dir", dir_.str(), "--clock", "2026-03-14T09:30:00", "--seed", "11"};
  }
  static Json Ask(GameProcess& game, const Json& request) {
    const Json answer = game.Request(request);
    EXPECT_EQ(answer["ok"], true) << request << " -> " << answer;
    return answer;
  }
  static Json Field(GameProcess& game, const std::string& name) {
    return Ask(game, {{"cmd", "field"}, {"name", name}})["value"];
  }
  static void Advance(GameProcess& game, double seconds) { Ask(game, {{"cmd", "advance"}, {"seconds", seconds}}); }
  static void Draws(GameProcess& game, std::vector<double> values) {
    Ask(game, {{"cmd", "random"}, {"queue", values}});
  }
  static void TapBox(GameProcess& game, int id) {
    Ask(game, {{"cmd", "tap"}, {"path", "Game/Board/Box" + std::to_string(id)}});
  }
  static std::string CounterText(GameProcess& game) {
    const Json object = Ask(game, {{"cmd", "object"}, {"path", "CanvasMainMenu/AccountHud/CoinCount"}})["object"];
    return object["components"][0]["text"];
  }

  TempDir dir_;
};

// Temple Gems draws level 3 from 0.29 up to 0.33 and level 4 from 0.33 up to 0.36;
// a level-3 pair pays 1260 and a level-4 pair 1495 at level 1.
TEST_F(BoardBlackBox, AFreshPlayerWinsLevelsUpAndKeepsTheRecordAcrossARestart) {
  std::string playerId;
  {
    GameProcess game(Args());
    EXPECT_EQ(Field(game, "StatusGold.coinTargetCount"), 30000);
    EXPECT_EQ(Field(game, "StatusGold.playerLevel"), 1);
    EXPECT_EQ(Field(game, "StatusGold.playerXpCountTrashold"), 2000);
    const Json prefs = Ask(game, {{"cmd", "prefs"}})["prefs"];
    playerId = prefs["playerId"]["value"];
    EXPECT_TRUE(std::regex_match(playerId, std::regex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}")));
    EXPECT_EQ(prefs["avatar_id"]["value"], 1);
    EXPECT_TRUE(std::regex_match(prefs["user_name"]["value"].get<std::string>(), std::regex("Player 1[0-9]{4}")));
    EXPECT_EQ(CounterText(game), "30,000");

    Ask(game, {{"cmd", "tap"}, {"path", "MainMenuScreen/Games/Game1"}});
    Advance(game, 1.0);
    ASSERT_EQ(Ask(game, {{"cmd", "scene"}})["scene"], "Game1Scene");

    Draws(game, {0.30});
    TapBox(game, 0);
    // The spin button starts its search at 0.5 x 15 = 7.5, rounded to box 8.
    Draws(game, {0.5, 0.31});
    Ask(game, {{"cmd", "tap"}, {"handler", "ButtonPlay.OnTap"}});
    EXPECT_EQ(Field(game, "StatusGold.coinTargetCount"), 30000 - 200 + 1260);
    EXPECT_EQ(Field(game, "StatusGold.coinCount"), 29800);
    EXPECT_EQ(Field(game, "GameWrapper.labelIndex"), 2);
    Advance(game, 1.6);
    EXPECT_EQ(Field(game, "StatusGold.coinCount"), 29800);
    EXPECT_EQ(CounterText(game), "29,800");
    Advance(game, 2.0);
    EXPECT_EQ(CounterText(game), "31,060");
    EXPECT_EQ(Field(game, "StatusGold.playerXpCount"), 1260);

    Draws(game, {0.34});
    TapBox(game, 1);
    Draws(game, {0.35});
    TapBox(game, 2);
    EXPECT_EQ(Field(game, "StatusGold.playerLevel"), 2);
    EXPECT_EQ(Field(game, "StatusGold.playerXpCount"), 0);
    EXPECT_EQ(Field(game, "StatusGold.playerXpCountTrashold"), 4000);
    EXPECT_EQ(Field(game, "StatusGold.levelUpBonusAmonut"), 3300);
    EXPECT_EQ(Field(game, "StatusGold.coinTargetCount"), 31060 - 200 + 1495 + 3300);
    EXPECT_EQ(Field(game, "StatusGold.showLevelUp"), true);
    Advance(game, 2.1);
    EXPECT_EQ(Field(game, "StatusGold.showLevelUp"), false);
    Advance(game, 3.0);
    EXPECT_EQ(CounterText(game), "35,655");
    Ask(game, {{"cmd", "tap"}, {"handler", "HomeButton.HomeClick"}});
    Advance(game, 0.1);
    EXPECT_EQ(Ask(game, {{"cmd", "scene"}})["scene"], "MainScene");
  }
  GameProcess again(Args());
  const Json prefs = Ask(again, {{"cmd", "prefs"}})["prefs"];
  EXPECT_EQ(prefs["playerId"]["value"], playerId);
  EXPECT_EQ(prefs["playerLevel"]["value"], 2);
  EXPECT_EQ(prefs["playerSpinCount"]["value"], 4);
  EXPECT_EQ(Field(again, "StatusGold.playerLevel"), 2);
  EXPECT_EQ(Field(again, "StatusGold.firstLoad"), 1);
}

}  // namespace
}  // namespace pelloran::blackbox
