/*
 * Checks the strip that shows a board's five winning sets, both their symbols and their amounts.
 * Each test enters a game scene through the fixture and reads texts and sprites back by object
 * path. The expected numbers are written out rather than computed, so a change to the wins or the
 * level multiplier shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/StatusGold.h"
#include "menus/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "unit/menus/MainMenuFixture.h"

namespace pelloran::testing {
namespace {

constexpr const char* kStrip = "Game/PayTable/";

class PayTableStripTest : public MainMenuFixture {
 protected:
  // The preference is written before the scene is entered, so the scene already finds it when it
  // starts.
  void Enter(int game) {
    Prefs::SetInt("INFO_OPENEDGame" + std::to_string(game), 1);
    GameScenes::Enter("Game" + std::to_string(game) + "Scene");
    Advance(kFrame * 3);
  }
  static std::string Amounts() {
    std::string shown;
    for (int set = 1; set <= 5; ++set)
      shown += (set > 1 ? " " : "") +
               Object(std::string(kStrip) + "Set" + std::to_string(set) + "/Amount").GetComponent<Text>()->text;
    return shown;
  }
  // A hidden icon gives "-", which no sprite path equals, so a pair's unused third icon is told
  // apart from a wrong picture.
  static std::string Symbol(int set, const char* icon) {
    const GameObject& object = Object(std::string(kStrip) + "Set" + std::to_string(set) + "/Icons/" + icon);
    return object.activeSelf() ? object.GetComponent<Image>()->sprite.path : "-";
  }
};

TEST_F(PayTableStripTest, TheFirstBoardShowsItsSetsWithTheirSymbolsAndWinsAtThePlayersLevel) {
  Enter(1);
  EXPECT_EQ(Amounts(), "255 420 1,260 1,495 1,350");
  EXPECT_EQ(Symbol(1, "C"), "Sprites/Games/Game1/item1");
  EXPECT_EQ(Symbol(2, "A"), "Sprites/Games/Game1/item2");
  EXPECT_EQ(Symbol(4, "B"), "Sprites/Games/Game1/item4");
  EXPECT_EQ(Symbol(4, "C"), "-") << "a pair shows two symbols";
  EXPECT_EQ(Symbol(5, "A") + " " + Symbol(5, "B"), "Sprites/Games/Game1/item3 Sprites/Games/Game1/item4");
  StatusGold::SetPlayerLevel(20);  // the multiplier doubles the wins
  // The scene is not entered again: one frame must be enough for the open strip to follow the
  // level, 255 becoming 510.
  Advance(kFrame);
  EXPECT_EQ(Amounts(), "510 840 2,520 2,990 2,700");
}

TEST_F(PayTableStripTest, TheSecondBoardShowsItsOwnAndBoardsWithBoostersHaveNone) {
  Enter(2);
  EXPECT_EQ(Amounts(), "280 475 1,125 1,365 1,270");
  EXPECT_EQ(Symbol(3, "A"), "Sprites/Games/Game2/item3");
  Enter(3);
  EXPECT_EQ(Engine::Get().FindByPath("Game/PayTable"), nullptr);
}

}  // namespace
}  // namespace pelloran::testing
