/*
 * Plays short trips through the main menu, with a new game and data directory for each test. Taps
 * go in by object path or handler name, the game's time is then moved on so that scenes and popups
 * can change, and the outcome is read back from fields, the object tree or the event list.
 */
#include <gtest/gtest.h>

#include <string>

#include "blackbox/GameProcess.h"
#include "blackbox/Requests.h"

namespace pelloran::blackbox {
namespace {

// The real game, driven from the main menu into a game, home again, and into the invitation.
class MenusBlackBox : public ::testing::Test {
 protected:
  TempDir data_;
  // Declared after data_ because it needs that path to start; members are destroyed in reverse
  // order, so the game goes before its directory does.
  GameProcess game_{{"--data-dir", data_.str(), "--seed", "7", "--clock", "2026-05-02T10:00:00"}};

  void TapAndSettle(const std::string& path) {
    Tap(game_, path);
    Advance(game_, 0.5);
  }
  int RootsNamed(const std::string& name) {
    const Json tree = Ask(game_, {{"cmd", "tree"}});
    int count = 0;
    for (const auto& root : tree["tree"]["roots"]) count += root["name"] == name;
    return count;
  }
};

TEST_F(MenusBlackBox, AGameButtonEntersTheGameAndTheHomeButtonComesBack) {
  Advance(game_, 0.5);
  ASSERT_EQ(Scene(game_), "MainScene");
  TapAndSettle("MainMenuScreen/Games/Game1");
  EXPECT_EQ(Scene(game_), "Game1Scene");
  EXPECT_EQ(Field(game_, "StatusGold.appScreen"), "Game");
  EXPECT_EQ(Field(game_, "StatusGold.sceneLoaded"), "Game1");
  // The game's home button, wherever the board places it.
  Ask(game_, {{"cmd", "tap"}, {"handler", "HomeButton.HomeClick"}});
  Advance(game_, 0.5);
  EXPECT_EQ(Scene(game_), "MainScene");
  EXPECT_EQ(Field(game_, "StatusGold.appScreen"), "Home");
  EXPECT_EQ(Field(game_, "StatusGold.sceneLoaded"), "MainScene");
  // The main scene is entered for the second time here, so a root created again beside a kept one
  // would count as 2.
  EXPECT_EQ(RootsNamed("CanvasMainMenu"), 1);
  EXPECT_EQ(RootsNamed("CanvasPopups"), 1);
}

TEST_F(MenusBlackBox, TheInvitationSharesTheFixedTextWithTheStoreLink) {
  Advance(game_, 0.5);
  // Reading the events also clears them, so whatever the start produced is not counted below.
  Events(game_);
  TapAndSettle("MainMenuScreen/Invite");
  const Json events = Events(game_);
  Json shares = Json::array();
  for (const auto& event : events)
    if (event["type"] == "share") shares.push_back(event);
  ASSERT_EQ(shares.size(), 1u) << shares.dump();
  EXPECT_EQ(shares[0]["subject"], "Pelloran");
  EXPECT_EQ(shares[0]["text"], "Try out this new cool app https://pelloran.example/app");
}

TEST_F(MenusBlackBox, ALockedGameShowsTheNoticeAndStaysOnTheMenu) {
  Advance(game_, 0.5);
  TapAndSettle("MainMenuScreen/Games/Game6");
  EXPECT_EQ(Scene(game_), "MainScene");
  EXPECT_EQ(Field(game_, "StatusGold.appScreen"), "Home");
  const Json notice = Object(game_, "CanvasPopups/QuickInfo/Panel/GameLocked");
  EXPECT_EQ(notice["activeInHierarchy"], true);
  const Json level = Object(game_, "CanvasPopups/QuickInfo/Panel/GameLocked/Level");
  EXPECT_EQ(level["components"][0]["text"], "30");
  // The tap goes to the popup's own root, not to a close button.
  TapAndSettle("CanvasPopups/QuickInfo");
  EXPECT_EQ(Object(game_, "CanvasPopups/QuickInfo")["active"], false);
}

}  // namespace
}  // namespace pelloran::blackbox
