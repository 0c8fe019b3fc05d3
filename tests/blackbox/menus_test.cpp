#include <gtest/gtest.h>

#include <string>

#include "blackbox/GameProcess.h"

namespace pelloran::blackbox {
namespace {

// The real game, driven from the main menu into a game, home again, and into the invitation.
class MenusBlackBox : public ::testing::Test {
 protected:
  TempDir data_;
  GameProcess game_{{"--data-dir", data_.str(), "--seed", "7", "--clock", "2026-05-02T10:00:00"}};

  Json Ask(const Json& request) {
    Json answer = game_.Request(request);
    EXPECT_EQ(answer["ok"], true) << request.dump() << " -> " << answer.dump();
    return answer;
  }
  void TapAndSettle(const std::string& path) {
    Ask({{"cmd", "tap"}, {"path", path}});
    Ask({{"cmd", "advance"}, {"seconds", 0.5}});
  }
  std::string Scene() { return Ask({{"cmd", "scene"}})["scene"]; }
  Json Field(const std::string& name) { return Ask({{"cmd", "field"}, {"name", name}})["value"]; }
  int RootsNamed(const std::string& name) {
    const Json tree = Ask({{"cmd", "tree"}});
    int count = 0;
    for (const auto& root : tree["tree"]["roots"]) count += root["name"] == name;
    return count;
  }
};

TEST_F(MenusBlackBox, AGameButtonEntersTheGameAndTheHomeButtonComesBack) {
  Ask({{"cmd", "advance"}, {"seconds", 0.5}});
  ASSERT_EQ(Scene(), "MainScene");
  TapAndSettle("MainMenuScreen/Games/Game1");
  EXPECT_EQ(Scene(), "Game1Scene");
  EXPECT_EQ(Field("StatusGold.appScreen"), "Game");
  EXPECT_EQ(Field("StatusGold.sceneLoaded"), "Game1");
  // The game's home button, wherever the board places it.
  Ask({{"cmd", "tap"}, {"handler", "HomeButton.HomeClick"}});
  Ask({{"cmd", "advance"}, {"seconds", 0.5}});
  EXPECT_EQ(Scene(), "MainScene");
  EXPECT_EQ(Field("StatusGold.appScreen"), "Home");
  EXPECT_EQ(Field("StatusGold.sceneLoaded"), "MainScene");
  EXPECT_EQ(RootsNamed("CanvasMainMenu"), 1);
  EXPECT_EQ(RootsNamed("CanvasPopups"), 1);
}

TEST_F(MenusBlackBox, TheInvitationSharesTheFixedTextWithTheStoreLink) {
  Ask({{"cmd", "advance"}, {"seconds", 0.5}});
  Ask({{"cmd", "events"}});
  TapAndSettle("MainMenuScreen/Invite");
  const Json events = Ask({{"cmd", "events"}});
  Json shares = Json::array();
  for (const auto& event : events["events"])
    if (event["type"] == "share") shares.push_back(event);
  ASSERT_EQ(shares.size(), 1u) << shares.dump();
  EXPECT_EQ(shares[0]["subject"], "Pelloran");
  EXPECT_EQ(shares[0]["text"], "Try out this new cool app https://pelloran.example/app");
}

TEST_F(MenusBlackBox, ALockedGameShowsTheNoticeAndStaysOnTheMenu) {
  Ask({{"cmd", "advance"}, {"seconds", 0.5}});
  TapAndSettle("MainMenuScreen/Games/Game6");
  EXPECT_EQ(Scene(), "MainScene");
  EXPECT_EQ(Field("StatusGold.appScreen"), "Home");
  const Json notice = Ask({{"cmd", "object"}, {"path", "CanvasPopups/QuickInfo/Panel/GameLocked"}})["object"];
  EXPECT_EQ(notice["activeInHierarchy"], true);
  const Json level = Ask({{"cmd", "object"}, {"path", "CanvasPopups/QuickInfo/Panel/GameLocked/Level"}})["object"];
  EXPECT_EQ(level["components"][0]["text"], "30");
  TapAndSettle("CanvasPopups/QuickInfo");
  EXPECT_EQ(Ask({{"cmd", "object"}, {"path", "CanvasPopups/QuickInfo"}})["object"]["active"], false);
}

}  // namespace
}  // namespace pelloran::blackbox
