// A fresh player through the real game: the first-run record, paid spins with
// scripted draws that win, the counter after its delays, a level-up and a restart.
#include <gtest/gtest.h>

#include <regex>

#include "blackbox/GameProcess.h"
#include "blackbox/Requests.h"

namespace pelloran::blackbox {
namespace {

class BoardBlackBox : public ::testing::Test {
 protected:
  std::vector<std::string> Args() const { return RunArgs(dir_, "2026-03-14T09:30:00", 11); }
  static std::string CounterText(GameProcess& game) { return TextOf(game, "CanvasMainMenu/AccountHud/CoinCount"); }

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
    const Json prefs = Prefs(game);
    playerId = prefs["playerId"]["value"];
    EXPECT_TRUE(std::regex_match(playerId, std::regex("[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}")));
    EXPECT_EQ(prefs["avatar_id"]["value"], 1);
    EXPECT_TRUE(std::regex_match(prefs["user_name"]["value"].get<std::string>(), std::regex("Player 1[0-9]{4}")));
    EXPECT_EQ(CounterText(game), "30,000");

    Tap(game, "MainMenuScreen/Games/Game1");
    Advance(game, 1.0);
    ASSERT_EQ(Scene(game), "Game1Scene");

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
    EXPECT_EQ(Scene(game), "MainScene");
  }
  GameProcess again(Args());
  const Json prefs = Prefs(again);
  EXPECT_EQ(prefs["playerId"]["value"], playerId);
  EXPECT_EQ(prefs["playerLevel"]["value"], 2);
  EXPECT_EQ(prefs["playerSpinCount"]["value"], 4);
  EXPECT_EQ(Field(again, "StatusGold.playerLevel"), 2);
  EXPECT_EQ(Field(again, "StatusGold.firstLoad"), 1);
}

}  // namespace
}  // namespace pelloran::blackbox
