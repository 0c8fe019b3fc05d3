// The player panel and the level-up popup through the real game: a fresh player
// wins a level on the first board, the popup opens two seconds later, and the
// panel shows the level and both gauges after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string>

#include "blackbox/GameProcess.h"
#include "blackbox/Requests.h"

namespace pelloran::blackbox {
namespace {

constexpr const char* kPopup = "CanvasPopups/LevelUp/Panel/";
constexpr const char* kPanel = "CanvasMainMenu/UserInfo/";

struct Item {
  std::string caption;
  std::string icon;
};

class AccountBlackBox : public ::testing::Test {
 protected:
  std::vector<std::string> Args() const { return RunArgs(dir_, "2026-03-14T09:30:00", 11); }
  // Boxes of Temple Gems: 0.29 up to 0.33 draws the third symbol (a pair pays 1260
  // at level 1), 0.33 up to 0.36 the fourth (a pair pays 1495).
  static void OpenBox(GameProcess& game, int id, double draw) { TapBox(game, id, {draw}); }
  // What the lists of the profile, the avatar chooser and the trophies unlock at this
  // level, looked up in the order the popup reads them; none when no list names it.
  static std::optional<Item> ListedUnlock(GameProcess& game, int level) {
    struct List {
      const char* component;
      const char* levelField;
      const char* idField;
      const char* path;
      Item look;
    };
    const List lists[] = {{"WeaponItem",
                           "levelRequired",
                           "weaponId",
                           "CanvasPopups/UserInfoPopup/ScrollPanel/Contents/",
                           {"Weapon", "Sprites/MainMenu/UserInfo/Weapons/w"}},
                          {"AvatarItem",
                           "unlockLevel",
                           "Id",
                           "CanvasPopups/Avatars/ScrollPanel/Content/",
                           {"Avatar", "Sprites/Avatars/avatar"}},
                          {"TrophyCardItem",
                           "unlockLevel",
                           "trophyId",
                           "CanvasPopups/Trophies/ScrollPanel/ContentTrophies/",
                           {"Trophy", "Sprites/Trophies/lc"}}};
    for (const List& list : lists) {
      const Json answer = Ask(game, {{"cmd", "find"}, {"component", list.component}});
      for (const Json& found : answer["objects"]) {
        const std::string path = found["path"];
        if (path.rfind(list.path, 0) != 0 || path.find('/', std::string(list.path).size()) != std::string::npos)
          continue;
        if (found["fields"][list.levelField] == level)
          return Item{list.look.caption, list.look.icon + std::to_string(found["fields"][list.idField].get<int>())};
      }
    }
    return std::nullopt;
  }

  TempDir dir_;
};

TEST_F(AccountBlackBox, AFreshPlayerLevelsUpSeesThePopupAndFindsThePanelAfterARestart) {
  std::string name;
  {
    GameProcess game(Args());
    Advance(game, 0.2);
    name = Prefs(game)["user_name"]["value"];
    EXPECT_TRUE(std::regex_match(name, std::regex("Player 1[0-9]{4}")));
    EXPECT_EQ(TextOf(game, std::string(kPanel) + "Name"), name);
    EXPECT_EQ(TextOf(game, std::string(kPanel) + "LevelBadge/Level"), "1");

    Tap(game, "MainMenuScreen/Games/Game1");
    Advance(game, 1.0);
    ASSERT_EQ(Scene(game), "Game1Scene");
    OpenBox(game, 0, 0.30);
    OpenBox(game, 1, 0.31);
    Advance(game, 3.0);
    OpenBox(game, 2, 0.34);
    OpenBox(game, 3, 0.35);  // 1260 + 1495 passes the 2000 of level 1
    Advance(game, 1.9);
    EXPECT_FALSE(Object(game, "CanvasPopups/LevelUp")["active"]);
    Advance(game, 0.2);
    ASSERT_TRUE(Object(game, "CanvasPopups/LevelUp")["active"]);
    EXPECT_EQ(TextOf(game, std::string(kPopup) + "Seal/Level"), "2");
    EXPECT_EQ(TextOf(game, std::string(kPopup) + "Bonus/Amount"), "3,300");
    const std::optional<Item> unlock = ListedUnlock(game, 2);
    EXPECT_EQ(Object(game, std::string(kPopup) + "Item")["active"], unlock.has_value());
    if (unlock) {
      EXPECT_EQ(TextOf(game, std::string(kPopup) + "Item/Caption"), unlock->caption);
      EXPECT_EQ(Component(game, std::string(kPopup) + "Item/Caption/Frame/Icon", "Image")["sprite"], unlock->icon);
    }
    Tap(game, "CanvasPopups/LevelUp/Collect");
    EXPECT_FALSE(Object(game, "CanvasPopups/LevelUp")["active"]);
  }
  GameProcess again(Args());
  Advance(again, 0.2);
  EXPECT_EQ(TextOf(again, std::string(kPanel) + "Name"), name);
  EXPECT_EQ(TextOf(again, std::string(kPanel) + "LevelBadge/Level"), "2");
  EXPECT_EQ(TextOf(again, std::string(kPanel) + "Gauges/SpinCount"), "4/100");
  const Json spin = Object(again, std::string(kPanel) + "Gauges/SpinGauge")["rect"];
  EXPECT_EQ(spin["size"], Json::array({8.0, 22.0}));
  EXPECT_EQ(spin["position"], Json::array({113.0, 72.0}));
  const Json xp = Object(again, std::string(kPanel) + "Gauges/XpGauge")["rect"];
  EXPECT_EQ(xp["size"], Json::array({2.0, 14.0}));
  EXPECT_EQ(xp["position"][0], -57.0);
  EXPECT_EQ(Component(again, std::string(kPanel) + "AvatarFrame/AvatarMask/Photo", "Image")["sprite"],
            "Sprites/Avatars/avatar1");
}

// Level 10 always announces Star Tokens, whatever the lists hold.
TEST_F(AccountBlackBox, ReachingLevelTenAnnouncesTheSeventhGameAndItsTapClosesThePopup) {
  {
    GameProcess first(Args());
    Advance(first, 0.2);
    SetIntPref(first, "playerLevel", 9);
    SetIntPref(first, "playerXpCount", 115000);
  }
  GameProcess game(Args());
  Advance(game, 0.2);
  EXPECT_EQ(TextOf(game, std::string(kPanel) + "LevelBadge/Level"), "9");
  Tap(game, "MainMenuScreen/Games/Game1");
  Advance(game, 1.0);
  OpenBox(game, 0, 0.30);
  OpenBox(game, 1, 0.31);  // 1.45 x 1260 = 1827 passes the 116000 of level 9
  Advance(game, 2.1);
  ASSERT_TRUE(Object(game, "CanvasPopups/LevelUp")["active"]);
  EXPECT_EQ(TextOf(game, std::string(kPopup) + "Seal/Level"), "10");
  EXPECT_EQ(TextOf(game, std::string(kPopup) + "Bonus/Amount"), "4,500");
  EXPECT_EQ(TextOf(game, std::string(kPopup) + "Item/Caption"), "Game");
  EXPECT_EQ(Component(game, std::string(kPopup) + "Item/Caption/Frame/Icon", "Image")["sprite"],
            "Sprites/MainMenu/GameImages/GameIconGame7");
  Tap(game, std::string(kPopup) + "Item");
  EXPECT_FALSE(Object(game, "CanvasPopups/LevelUp")["active"]);
  EXPECT_EQ(Field(game, "LevelUpWrapper.rotateFlag"), false);
}

// A record damaged to a level below 1 loads as level 1, the level that every player starts from:
// the day's bonus pays instead of taking coins, the log says what was healed, the healed level
// is stored, and the first game opens.
TEST_F(AccountBlackBox, ALevelBelowOneLoadsAsLevelOneAndTheFirstGameOpens) {
  {
    GameProcess first(Args());
    Advance(first, 0.2);
    SetIntPref(first, "playerLevel", -100);
  }
  GameProcess game(Args());
  Advance(game, 0.2);
  EXPECT_EQ(Field(game, "StatusGold.playerLevel"), 1);
  EXPECT_EQ(Prefs(game)["playerLevel"]["value"], 1);
  EXPECT_EQ(Field(game, "StatusGold.coinTargetCount"), 40000);
  EXPECT_EQ(TextOf(game, std::string(kPanel) + "LevelBadge/Level"), "1");
  const Json lines = Ask(game, {{"cmd", "log"}})["lines"];
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const Json& line) {
    return line.get<std::string>().find("playerLevel -100") != std::string::npos;
  })) << lines;
  EnterGame(game, 1);
}

TEST_F(AccountBlackBox, ThePaidSpinCountStopsAtTheLargestInt) {
  {
    GameProcess first(Args());
    Advance(first, 0.2);
    SetIntPref(first, "playerSpinCount", 2147483646);
  }
  GameProcess game(Args());
  Advance(game, 0.2);
  EnterGame(game, 1);
  OpenBox(game, 0, 0.9);
  OpenBox(game, 1, 0.9);
  Advance(game, 2.0);
  Tap(game, "Game/HomeButton");
  Advance(game, 1.0);
  EXPECT_EQ(Prefs(game)["playerSpinCount"]["value"], 2147483647);
  EXPECT_EQ(TextOf(game, std::string(kPanel) + "Gauges/SpinCount"), "47/100");
}

}  // namespace
}  // namespace pelloran::blackbox
