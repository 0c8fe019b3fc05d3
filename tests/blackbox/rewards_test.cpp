// Trophies, the lucky box and the daily bonus through the real game: a box opened
// for a full set of special items gives the trophy in reach, which the collection
// still shows after a restart; with every trophy won it gives a nugget; the next
// local day brings the daily bonus again.
#include <gtest/gtest.h>

#include <string>

#include "blackbox/GameProcess.h"
#include "blackbox/Requests.h"

namespace pelloran::blackbox {
namespace {

class RewardsBlackBox : public ::testing::Test {
 protected:
  std::vector<std::string> Args(const std::string& clock) const { return RunArgs(dir_, clock, 5); }
  static void TapAndSettle(GameProcess& game, const std::string& path) {
    Tap(game, path);
    Advance(game, 0.5);
  }
  static int Coins(GameProcess& game) { return Field(game, "StatusGold.coinTargetCount"); }
  static Json Pref(GameProcess& game, const std::string& key) {
    const Json prefs = Prefs(game);
    return prefs.contains(key) ? prefs[key]["value"] : Json();
  }
  // What a full set of special items on a board does: the lucky box opens.
  static void CompleteSpecialItemSet(GameProcess& game) {
    Ask(game, {{"cmd", "call"}, {"name", "LuckyBox.ShowPopup"}});
    Advance(game, 0.5);
  }

  static constexpr const char* kCard1 = "CanvasPopups/Trophies/ScrollPanel/ContentTrophies/Trophy1";
  TempDir dir_;
};

TEST_F(RewardsBlackBox, ABoxGivesTheTrophyInReachThenANuggetAndTheNextDayBringsTheBonus) {
  {
    GameProcess game(Args("2026-05-02T10:00:00"));
    Advance(game, 0.5);
    EXPECT_FALSE(Showing(game, "CanvasPopups/DailyBonus"));
    EXPECT_EQ(Coins(game), 30000);
    // A player at level 2, where only the first trophy is in reach.
    SetIntPref(game, "playerLevel", 2);
  }
  {
    GameProcess game(Args("2026-05-02T10:05:00"));
    Advance(game, 0.5);
    ASSERT_TRUE(Showing(game, "CanvasPopups/DailyBonus"));
    EXPECT_EQ(Coins(game), 41000);
    TapAndSettle(game, "CanvasPopups/DailyBonus/Panel/Collect");

    Events(game);
    Draws(game, {0.6});
    CompleteSpecialItemSet(game);
    EXPECT_EQ(SoundsOf(Events(game), "lucky_box"), 1);
    TapAndSettle(game, "CanvasPopups/LuckyBox/Panel/Open");
    EXPECT_EQ(Component(game, "CanvasPopups/LuckyBoxOpened/Panel/Headline", "Text")["text"], "YOU COLLECTED A TROPHY!");
    EXPECT_EQ(Pref(game, "trophy_unlocked_1"), 1);
    TapAndSettle(game, "CanvasPopups/LuckyBoxOpened/Panel/Collect");
    EXPECT_FALSE(Showing(game, "CanvasPopups/LuckyBox"));
    EXPECT_TRUE(Showing(game, "CanvasPopups/Trophies"));
    EXPECT_EQ(Coins(game), 41000);
  }
  {
    GameProcess game(Args("2026-05-02T11:00:00"));
    Advance(game, 0.5);
    EXPECT_FALSE(Showing(game, "CanvasPopups/DailyBonus"));
    TapAndSettle(game, "CanvasMainMenu/MenuButtons/Trophies");
    EXPECT_EQ(Component(game, kCard1, "TrophyCardItem")["unlocked"], true);
    EXPECT_EQ(Component(game, std::string(kCard1) + "/Picture", "Image")["color"][3], 1.0);
    EXPECT_EQ(Component(game, "CanvasPopups/Trophies/ScrollPanel/ContentTrophies/Trophy2/Picture", "Image")["color"][3],
              0.3f);
    TapAndSettle(game, "CanvasPopups/Trophies/Panel/Close");

    for (int id = 1; id <= 12; ++id)
      Ask(game,
          {{"cmd", "prefs.set"}, {"key", "trophy_unlocked_" + std::to_string(id)}, {"type", "int"}, {"value", 1}});
    CompleteSpecialItemSet(game);
    TapAndSettle(game, "CanvasPopups/LuckyBox/Panel/Open");
    TapAndSettle(game, "CanvasPopups/LuckyBox/Panel/Open");
    EXPECT_EQ(Component(game, "CanvasPopups/LuckyBoxOpened/Panel/Nugget/Amount", "Text")["text"], "11,000");
    EXPECT_EQ(Coins(game), 52000);
    TapAndSettle(game, "CanvasPopups/LuckyBoxOpened/Panel/Collect");
    EXPECT_FALSE(Showing(game, "CanvasPopups/Trophies"));

    Ask(game, {{"cmd", "clock"}, {"set", "2026-05-03T00:01:00"}});
    TapAndSettle(game, "MainMenuScreen/Games/Game1");
    ASSERT_EQ(Scene(game), "Game1Scene");
    Ask(game, {{"cmd", "tap"}, {"handler", "HomeButton.HomeClick"}});
    Advance(game, 0.5);
    EXPECT_TRUE(Showing(game, "CanvasPopups/DailyBonus"));
    EXPECT_EQ(Coins(game), 63000);
    EXPECT_EQ(Pref(game, "DAILY_BONUS_LAST_DATE").get<std::string>().substr(0, 19), "2026-05-03T00:00:00");
  }
}

// The day's bonus of a new player's second start opens while the terms are still unanswered: the
// terms stay in front, and the bonus waits beneath them.
TEST_F(RewardsBlackBox, TheSecondStartsBonusOpensBeneathUnansweredTerms) {
  { GameProcess first(Args("2026-05-02T10:00:00")); }
  GameProcess game(Args("2026-05-02T10:05:00"));
  Advance(game, 0.5);
  ASSERT_TRUE(Showing(game, "CanvasPopups/DailyBonus"));
  ASSERT_TRUE(Showing(game, "CanvasPopups/GTC"));
  const Json popups = Object(game, "CanvasPopups")["children"];
  EXPECT_EQ(popups.back(), "GTC") << popups;
  TapAndSettle(game, "CanvasPopups/GTC/Panel/Accept");
  EXPECT_FALSE(Showing(game, "CanvasPopups/GTC"));
  EXPECT_TRUE(Showing(game, "CanvasPopups/DailyBonus"));
  EXPECT_EQ(Coins(game), 40000);
}

}  // namespace
}  // namespace pelloran::blackbox
