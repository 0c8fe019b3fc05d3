/*
 * Checks the main menu's game buttons: which scene they load, when they show a lock, and what a
 * tap does below and at the unlock level. Most tests rebuild the real main scene at a chosen
 * player level and look objects up by path. The last suite builds a button by hand instead, for
 * unlock levels of zero and below. Player level, screen and loaded scene are static state in
 * StatusGold, which the tests both set and read.
 */
#include <gtest/gtest.h>

#include "account/StatusGold.h"
#include "menus/GameMenuItem.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "unit/menus/MainMenuFixture.h"

namespace pelloran::testing {
namespace {

class GameMenuItemTest : public MainMenuFixture {
 protected:
  static std::string Button(int game) { return "MainMenuScreen/Games/Game" + std::to_string(game); }
  static bool LockShown(int game) { return Object(Button(game) + "/Icon/Lock").activeInHierarchy(); }
  static bool BadgeShown(int game) { return Object(Button(game) + "/Icon/LevelBadge").activeInHierarchy(); }
  static std::string BadgeLevel(int game) {
    return Object(Button(game) + "/Icon/LevelBadge/Level").GetComponent<Text>()->text;
  }
  static GameMenuItem& Item(int game) { return *Object(Button(game)).GetComponent<GameMenuItem>(); }
};

TEST_F(GameMenuItemTest, SevenButtonsLoadTheirOwnScenes) {
  // The scene names are compared with the button numbers, so a button wired to its neighbour's
  // game fails here.
  for (int game = 1; game <= 7; ++game) EXPECT_EQ(Item(game).SceneId, "Game" + std::to_string(game) + "Scene");
}

struct LockCase {
  int game;
  int unlockLevel;
  int playerLevel;
  bool locked;
};
void PrintTo(const LockCase& c, std::ostream* out) {
  *out << "game " << c.game << " unlocked at " << c.unlockLevel << ", player level " << c.playerLevel;
}

// Takes the path helpers from the menu fixture and adds the parameter, so each case starts from a
// freshly loaded main scene.
class GameLockTest : public GameMenuItemTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(GameLockTest, TheButtonShowsTheLockUntilTheUnlockLevel) {
  const LockCase c = GetParam();
  RebuildMenuAtLevel(c.playerLevel);
  // Checks the scene's own setting first, so a changed unlock level is reported as such and not as
  // a wrong lock.
  ASSERT_EQ(Item(c.game).unlockLevel, c.unlockLevel);
  EXPECT_EQ(LockShown(c.game), c.locked);
  EXPECT_EQ(BadgeShown(c.game), c.locked);
  // The level text is expected on open games too, where the badge that holds it is hidden.
  EXPECT_EQ(BadgeLevel(c.game), std::to_string(c.unlockLevel));
}

// The pairs at one level below and exactly at the limit show that the limit counts as reached:
// game 7 unlocks at 10, so 9 is locked and 10 is open. Game 1 has unlock level 0, for which the
// button leaves its icons alone, so its hidden lock and its "0" come from the scene.
INSTANTIATE_TEST_SUITE_P(UnlockLevels, GameLockTest,
                         ::testing::Values(LockCase{7, 10, 9, true}, LockCase{7, 10, 10, false},
                                           LockCase{4, 20, 19, true}, LockCase{4, 20, 20, false},
                                           LockCase{6, 30, 29, true}, LockCase{6, 30, 31, false},
                                           LockCase{2, 3, 1, true}, LockCase{5, 15, 15, false},
                                           LockCase{1, 0, 1, false}));

TEST_F(GameMenuItemTest, ALockedTapShowsTheNoticeWithTheLevelAndStaysHome) {
  RebuildMenuAtLevel(9);
  Tap(Button(7));
  // A second is ample for a scene change, which takes one frame in the test below, so a load begun
  // by mistake would show.
  Advance(1);
  EXPECT_EQ(StatusGold::statics.appScreen, StatusGold::AppScreen::Home);
  EXPECT_EQ(StatusGold::statics.sceneLoaded, StatusGold::SceneLoaded::MainScene);
  EXPECT_EQ(Engine::Get().CurrentScene(), "MainScene");
  EXPECT_FALSE(Object(Button(7) + "/Loading").activeSelf());
  EXPECT_TRUE(Object("CanvasPopups/QuickInfo/Panel/GameLocked").activeInHierarchy());
  EXPECT_EQ(Object("CanvasPopups/QuickInfo/Panel/GameLocked/Level").GetComponent<Text>()->text, "10");
}

TEST_F(GameMenuItemTest, APlayerAtTheUnlockLevelEntersTheGame) {
  RebuildMenuAtLevel(10);
  Tap(Button(7));
  // The label and the status change within the tap itself. The scene follows on the next frame,
  // which is why it is checked after the Advance.
  EXPECT_TRUE(Object(Button(7) + "/Loading").activeInHierarchy());
  EXPECT_EQ(StatusGold::statics.appScreen, StatusGold::AppScreen::Game);
  EXPECT_EQ(StatusGold::statics.sceneLoaded, StatusGold::SceneLoaded::Game7);
  Advance(kFrame);
  EXPECT_EQ(Engine::Get().CurrentScene(), "Game7Scene");
  EXPECT_FALSE(Object("CanvasPopups/QuickInfo").activeSelf());
}

TEST_F(GameMenuItemTest, ALevelReachedAfterTheMenuWasBuiltOpensTheGameUnderTheOldLock) {
  RebuildMenuAtLevel(2);
  StatusGold::SetPlayerLevel(3);
  Advance(kFrame);
  // The icons keep the state they got when the menu was built at level 2, while the tap goes by
  // the present level, 3, which is what game 2 asks for.
  EXPECT_TRUE(LockShown(2));
  Tap(Button(2));
  Advance(kFrame);
  EXPECT_EQ(Engine::Get().CurrentScene(), "Game2Scene");
}

class AlwaysOpenButtonTest : public EngineFixture, public ::testing::WithParamInterface<int> {};

TEST_P(AlwaysOpenButtonTest, OpensAtAnyLevelAndLeavesItsIconsAsTheSceneSetThem) {
  GameObject* button = Engine::Get().CreateObject("Button");
  // The button stays inactive until its fields are filled, so the item does not run a frame with
  // missing icons or the wrong unlock level.
  button->SetActive(false);
  auto* item = button->AddComponent<GameMenuItem>();
  item->SceneId = "Game1Scene";
  item->unlockLevel = GetParam();
  item->loadingLabel = Engine::Get().CreateObject("Loading", button);
  item->lockIcon = Engine::Get().CreateObject("Lock", button);
  item->levelUnlockedIcon = Engine::Get().CreateObject("Badge", button);
  auto* label = Engine::Get().CreateObject("Level", item->levelUnlockedIcon.get())->AddComponent<Text>();
  label->text = "set by the scene";
  item->loadingLabel->SetActive(false);
  item->levelUnlockedIcon->SetActive(false);
  StatusGold::statics.playerLevel = 1;
  button->SetActive(true);
  Advance(1.0 / 60.0);

  // The lock was created active and must stay so although the game is open. An item that set its
  // icons for these levels as for others would hide it and rewrite the label.
  EXPECT_TRUE(item->lockIcon->activeSelf());
  EXPECT_FALSE(item->levelUnlockedIcon->activeSelf());
  EXPECT_EQ(label->text, "set by the scene");
  std::string error;
  ASSERT_TRUE(Engine::Get().Tap(*button, &error)) << error;
  EXPECT_TRUE(item->loadingLabel->activeSelf());
  EXPECT_EQ(StatusGold::statics.appScreen, StatusGold::AppScreen::Game);
  Advance(1.0 / 60.0);
  EXPECT_EQ(Engine::Get().CurrentScene(), "Game1Scene");
}

// Level 1 is above both values, so the tap alone would prove little; the untouched icons are what
// set these levels apart.
INSTANTIATE_TEST_SUITE_P(UnlockLevels, AlwaysOpenButtonTest, ::testing::Values(-1, 0));

}  // namespace
}  // namespace pelloran::testing
