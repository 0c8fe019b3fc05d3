// The weapon through the real game: a hundred paid spins charge it, the charge
// outlasts a restart, and a tap on the weapon icon in a game opens the selected
// weapon's boxes without taking coins.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "blackbox/GameProcess.h"
#include "blackbox/Requests.h"

namespace pelloran::blackbox {
namespace {

class WeaponBlackBox : public ::testing::Test {
 protected:
  std::vector<std::string> Args() const { return RunArgs(dir_, "2026-03-14T09:30:00", 5); }

  TempDir dir_;
};

TEST_F(WeaponBlackBox, AHundredPaidSpinsChargeTheWeaponItOutlastsARestartAndItsShotOpensThePatternForFree) {
  {
    GameProcess game(Args());
    Ask(game, {{"cmd", "call"}, {"name", "StatusGold.SetWeaponSelectedId"}, {"args", {4}}});
    EnterGame(game, 1);
    EXPECT_EQ(Field(game, "WeaponIcon.isActive"), false);

    // Each spin: a random start for the search, then a draw that leaves the box empty.
    for (int spin = 1; spin <= 100; ++spin) {
      Draws(game, {0.0, 0.99});
      Tap(game, "Game/Spin");
      Advance(game, 0.75);
      if (spin == 99) {
        EXPECT_EQ(Field(game, "WeaponIcon.isActive"), false);
      }
    }
    EXPECT_EQ(Field(game, "StatusGold.spinCount"), 100);
    EXPECT_EQ(Field(game, "WeaponIcon.isActive"), true);
    const Json icon = Object(game, "CanvasMainMenu/WeaponIcon");
    EXPECT_EQ(icon["components"][0]["sprite"], "Sprites/MainMenu/WeaponIcon/weapon_active");
    EXPECT_EQ(Field(game, "StatusGold.coinTargetCount"), 30000 - 100 * 100);
  }

  GameProcess game(Args());
  Advance(game, 0.1);
  EXPECT_EQ(Field(game, "WeaponIcon.isActive"), true) << "the charge outlasts the restart";
  EnterGame(game, 1);
  const Json coins = Field(game, "StatusGold.coinTargetCount");

  // Weapon 4 aims at round(0.5 x 14) = 7 and blasts its nine boxes; every one draws empty.
  Draws(game, {0.5, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99});
  Tap(game, "CanvasMainMenu/WeaponIcon");
  const std::set<int> blast{1, 2, 3, 6, 7, 8, 11, 12, 13};
  for (int id = 0; id < 15; ++id)
    EXPECT_EQ(BoxState(game, id), blast.count(id) ? "OpenedNoPrize" : "Unopened") << "box " << id;
  EXPECT_EQ(Field(game, "StatusGold.coinTargetCount"), coins);
  EXPECT_EQ(Field(game, "StatusGold.spinCount"), 100);
  EXPECT_EQ(Field(game, "WeaponIcon.isActive"), false);
  EXPECT_EQ(Object(game, "CanvasPopups/QuickInfo")["active"], false);

  // The charge is spent: the next tap, two seconds on, tells the player it is not ready.
  Advance(game, 2.0);
  Tap(game, "CanvasMainMenu/WeaponIcon");
  EXPECT_EQ(Object(game, "CanvasPopups/QuickInfo")["active"], true);
}

}  // namespace
}  // namespace pelloran::blackbox
