// Bombs, special items and the mummy through the real game: a player of level 20
// on a fresh store plays Pirate Treasure (bombs, three slots) and Pharaoh Relics
// (the mummy track), with scripted draws, across restarts of the app.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blackbox/GameProcess.h"
#include "blackbox/Requests.h"

namespace pelloran::blackbox {
namespace {

// Pirate Treasure draws a bomb from 0.32 up to 0.35 and, from level 8 on, the special
// item from 0.35 up to 0.353; Pharaoh Relics draws level 1 below 0.13 and level 2 from
// 0.13 up to 0.22. Draws of 0.9 are empty boxes.
constexpr double kBomb = 0.33, kSpecial = 0.351, kLevel1 = 0.05, kLevel2 = 0.15, kNothing = 0.9;
// After a rule fires (the special item's too), the hero draws its cheer: 0.9 is none.
constexpr double kNoCheer = 0.9;

class BoardFeaturesBlackBox : public ::testing::Test {
 protected:
  std::vector<std::string> Args() const { return RunArgs(dir_, "2026-03-14T09:30:00", 5); }
  static std::string Slots(GameProcess& game, int count) {
    std::string shown;
    for (int k = 1; k <= count; ++k) {
      const Json slot = Component(game, "Game/SpecialItems/Slot" + std::to_string(k), "Image");
      shown += slot["sprite"] == "Sprites/Board/special_item" ? "F" : ".";
    }
    return shown;
  }
  // The menu settles before the game's button is tapped.
  static void EnterGameSettled(GameProcess& game, int id) {
    Advance(game, 0.5);
    EnterGame(game, id);
  }
  void StartAsLevel20() {
    GameProcess first(Args());
    SetIntPref(first, "playerLevel", 20);
  }

  TempDir dir_;
};

TEST_F(BoardFeaturesBlackBox, BombsChainSpecialItemsCompleteASetAndTheCountSurvivesARestart) {
  StartAsLevel20();
  {
    GameProcess game(Args());
    EnterGameSettled(game, 2);
    TapBox(game, 12, {kBomb});
    TapBox(game, 6, {kBomb});
    Advance(game, 0.8);
    ASSERT_EQ(BoxState(game, 12), "OpenedBombWaiting");
    ASSERT_EQ(BoxState(game, 6), "OpenedBombWaiting");
    const Json coins = Field(game, "StatusGold.coinTargetCount");

    // Bomb 12 reaches bomb 6 first; 6 opens 0, 1, 2, 5, 7, 10 and 11, then 12 goes on
    // to 8 and 13. The eighth draw, a bomb, lands on 8 and waits.
    TapBox(game, 12, {kNothing, kNothing, kNothing, kNothing, kNothing, kNothing, kNothing, kBomb, kNothing});
    for (int id : {0, 1, 2, 5, 7, 10, 11, 13}) EXPECT_EQ(BoxState(game, id), "OpenedNoPrize") << id;
    EXPECT_EQ(BoxState(game, 8), "OpenedBomb");
    EXPECT_EQ(Field(game, "StatusGold.coinTargetCount"), coins);
    const Json hero = Component(game, "Game/Pirate", "Animator");
    EXPECT_EQ(hero["triggersFired"], Json::array({"goAttack2", "goAttack2"}));
    Advance(game, 1.0);

    TapBox(game, 0, {kSpecial, kNoCheer});
    TapBox(game, 1, {kSpecial, kNoCheer});
    EXPECT_EQ(Slots(game, 3), "FF.");
    TapBox(game, 2, {kSpecial, kNoCheer});
    EXPECT_EQ(Slots(game, 3), "FFF");
    EXPECT_EQ(Prefs(game)["gameSpecialWinCount2"]["value"], 0);
    EXPECT_EQ(Field(game, "GameWrapper.resetSpecialItem"), true);
    Advance(game, 10.1);
    EXPECT_EQ(Slots(game, 3), "...");
    EXPECT_EQ(Field(game, "GameWrapper.resetSpecialItem"), false);

    TapBox(game, 3, {kSpecial, kNoCheer});
    TapBox(game, 4, {kSpecial, kNoCheer});
    EXPECT_EQ(Prefs(game)["gameSpecialWinCount2"]["value"], 2);
  }
  GameProcess again(Args());
  EnterGameSettled(again, 2);
  EXPECT_EQ(Slots(again, 3), "FF.");
  EXPECT_EQ(Prefs(again)["gameSpecialWinCount2"]["value"], 2);
}

TEST_F(BoardFeaturesBlackBox, TheMummyStealsTheFirstOpenPrizeAtItsTenthStep) {
  StartAsLevel20();
  GameProcess game(Args());
  EnterGameSettled(game, 4);
  TapBox(game, 3, {kLevel1});
  TapBox(game, 9, {kLevel2});
  for (int id : {0, 1, 2, 4, 5, 6, 7}) TapBox(game, id, {kNothing});
  EXPECT_EQ(Field(game, "GameWrapper.mummyState"), "Walking");
  EXPECT_EQ(Component(game, "Game/MummyTrack", "Slider")["value"], 9);
  TapBox(game, 8, {kNothing});
  EXPECT_EQ(Field(game, "GameWrapper.mummyState"), "Attack");
  EXPECT_EQ(Field(game, "GameWrapper.mummyProgressCount"), 10);
  EXPECT_EQ(Component(game, "Game/Mummy", "Animator")["triggersFired"], Json::array({"goMummyAttack"}));
  Advance(game, 0.8);
  EXPECT_EQ(BoxState(game, 3), "Unopened");
  EXPECT_EQ(BoxState(game, 9), "OpenedPrize");
  EXPECT_EQ(Field(game, "GameWrapper.mummyState"), "Idle");
  EXPECT_EQ(Component(game, "Game/MummyTrack", "Slider")["value"], 0);
}

}  // namespace
}  // namespace pelloran::blackbox
