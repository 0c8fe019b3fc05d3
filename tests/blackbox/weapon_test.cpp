// The weapon through the real game: a hundred paid spins charge it, the charge
// outlasts a restart, and a tap on the weapon icon in a game opens the selected
// weapon's boxes without taking coins.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "blackbox/GameProcess.h"

namespace pelloran::blackbox {
namespace {

class WeaponBlackBox : public ::testing::Test {
 protected:
  static Json Ask(GameProcess& game, const Json& request) {
    const Json answer = game.Request(request);
    EXPECT_EQ(answer["ok"], true) << request << " -> " << answer;
    return answer;
  }
  static Json Field(GameProcess& game, const std::string& name) {
    return Ask(game, {{"cmd", "field"}, {"name", name}})["value"];
  }
  static void Advance(GameProcess& game, double seconds) { Ask(game, {{"cmd", "advance"}, {"seconds", seconds}}); }
  std::vector<std::string> Args() const {
    return {"--data-dir", dir_.str(), "--clock", "2026-03-14T09:30:00", "--seed", "5"};
  }
  static void EnterGame1(GameProcess& game) {
    Ask(game, {{"cmd", "tap"}, {"path", "MainMenuScreen/Games/Game1"}});
    Advance(game, 1.0);
    ASSERT_EQ(Ask(game, {{"cmd", "scene"}})["scene"], "Game1Scene");
  }
  static std::string BoxState(GameProcess& game, int id) {
    const Json object = Ask(game, {{"cmd", "object"}, {"path", "Game/Board/Box" + std::to_string(id)}})["object"];
    for (const Json& component : object["components"])
      if (component["type"] == "GameBoxBase") return component["state"];
    return "missing";
  }

  TempDir dir_;
};

TEST_F(WeaponBlackBox, AHundredPaidSpinsChargeTheWeaponItOutlastsARestartAndItsShotOpensThePatternForFree) {
  {
    GameProcess game(Args());
    Ask(game, {{"cmd", "call"}, {"name", "StatusGold.SetWeaponSelectedId"}, {"args", {4}}});
    EnterGame1(game);
    EXPECT_EQ(Field(game, "WeaponIcon.isActive"), false);

    // Each spin: a random start for the search, then a draw that leaves the box empty.
    for (int spin = 1; spin <= 100; ++spin) {
      Ask(game, {{"cmd", "random"}, {"queue", {0.0, 0.99}}});
      Ask(game, {{"cmd", "tap"}, {"path", "Game/Spin"}});
      Advance(game, 0.75);
      if (spin == 99) {
        EXPECT_EQ(Field(game, "WeaponIcon.isActive"), false);
      }
    }
    EXPECT_EQ(Field(game, "StatusGold.spinCount"), 100);
    EXPECT_EQ(Field(game, "WeaponIcon.isActive"), true);
    const Json icon = Ask(game, {{"cmd", "object"}, {"path", "CanvasMainMenu/WeaponIcon"}})["object"];
    EXPECT_EQ(icon["components"][0]["sprite"], "Sprites/MainMenu/WeaponIcon/weapon_active");
    EXPECT_EQ(Field(game, "StatusGold.coinTargetCount"), 30000 - 100 * 100);
  }

  GameProcess game(Args());
  Advance(game, 0.1);
  EXPECT_EQ(Field(game, "WeaponIcon.isActive"), true) << "the charge outlasts the restart";
  EnterGame1(game);
  const Json coins = Field(game, "StatusGold.coinTargetCount");

  // Weapon 4 aims at round(0.5 x 14) = 7 and blasts its nine boxes; every one draws empty.
  Ask(game, {{"cmd", "random"}, {"queue", {0.5, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99}}});
  Ask(game, {{"cmd", "tap"}, {"path", "CanvasMainMenu/WeaponIcon"}});
  const std::set<int> blast{1, 2, 3, 6, 7, 8, 11, 12, 13};
  for (int id = 0; id < 15; ++id)
    EXPECT_EQ(BoxState(game, id), blast.count(id) ? "OpenedNoPrize" : "Unopened") << "box " << id;
  EXPECT_EQ(Field(game, "StatusGold.coinTargetCount"), coins);
  EXPECT_EQ(Field(game, "StatusGold.spinCount"), 100);
  EXPECT_EQ(Field(game, "WeaponIcon.isActive"), false);
  EXPECT_EQ(Ask(game, {{"cmd", "object"}, {"path", "CanvasPopups/QuickInfo"}})["object"]["active"], false);

  // The charge is spent: the next tap, two seconds on, tells the player it is not ready.
  Advance(game, 2.0);
  Ask(game, {{"cmd", "tap"}, {"path", "CanvasMainMenu/WeaponIcon"}});
  EXPECT_EQ(Ask(game, {{"cmd", "object"}, {"path", "CanvasPopups/QuickInfo"}})["object"]["active"], true);
}

}  // namespace
}  // namespace pelloran::blackbox
