/*
 * Moves between the main scene and the game scenes and checks what a switch leaves behind: the
 * current scene, the screen and scene number in StatusGold, and the two canvases. The canvases
 * persist across loads, so a return to the main scene must not leave a second pair. A switch is
 * requested first and takes effect in a later frame, which is why the tests advance before they
 * read the scene.
 */
#include <gtest/gtest.h>

#include "account/StatusGold.h"
#include "board/HomeButton.h"
#include "menus/DebugButtonClose.h"
#include "menus/GameScenes.h"
#include "menus/Popups.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "unit/menus/MainMenuFixture.h"

namespace pelloran::testing {
namespace {

class SceneSwitchTest : public MainMenuFixture {
 protected:
  // Counting by root name and by tag catches a duplicate that either lookup alone might miss. The
  // persistence checks then show that the remaining canvas will also outlive the next load.
  void ExpectOneCopyOfEachCanvas() {
    EXPECT_EQ(RootsNamed("CanvasMainMenu"), 1);
    EXPECT_EQ(RootsNamed("CanvasPopups"), 1);
    EXPECT_EQ(Engine::Get().FindGameObjectsWithTag("MainMenu").size(), 1u);
    EXPECT_EQ(Engine::Get().FindGameObjectsWithTag("CanvasPopups").size(), 1u);
    EXPECT_TRUE(Engine::Get().IsPersistent(&Object("CanvasMainMenu")));
    EXPECT_TRUE(Engine::Get().IsPersistent(&Object("CanvasPopups")));
  }
};

TEST_F(SceneSwitchTest, TheCanvasesSurviveAGameAndOneOfEachRemainsAtHome) {
  // The reference turns false once its object is destroyed, so it tells the original canvas from a
  // replacement with the same name.
  Ref<GameObject> firstPopupCanvas = &Object("CanvasPopups");
  Popups::Open("Shop");
  Tap("MainMenuScreen/Games/Game1");
  Advance(kFrame);
  ASSERT_EQ(Engine::Get().CurrentScene(), "Game1Scene");
  ExpectOneCopyOfEachCanvas();

  // Two round trips, because a canvas left over from the first return would be counted after it or
  // after the second. The body ends inside the game again, ready for the next GoHome.
  for (int trip = 0; trip < 2; ++trip) {
    HomeButton::GoHome();
    Advance(kFrame);
    ASSERT_EQ(Engine::Get().CurrentScene(), "MainScene");
    ExpectOneCopyOfEachCanvas();
    Tap("MainMenuScreen/Games/Game1");
    Advance(kFrame);
  }
  // The newcomer went, so the open popup is still the one the player left open.
  EXPECT_TRUE(firstPopupCanvas);
  EXPECT_TRUE(Object("CanvasPopups/Shop").activeSelf());
}

TEST_F(SceneSwitchTest, EnteringAGameSetsTheScreenAndTheSceneNumber) {
  GameScenes::Enter("Game1Scene");
  EXPECT_EQ(StatusGold::statics.appScreen, StatusGold::AppScreen::Game);
  EXPECT_EQ(StatusGold::statics.sceneLoaded, StatusGold::SceneLoaded::Game1);
  // The statics change at once, but the old scene stays current until the next frame.
  EXPECT_EQ(Engine::Get().CurrentScene(), "MainScene");
  Advance(kFrame);
  EXPECT_EQ(Engine::Get().CurrentScene(), "Game1Scene");
}

TEST_F(SceneSwitchTest, ASceneOutsideTheSevenGamesLeavesTheSceneNumber) {
  // A value set beforehand shows that Enter leaves the number alone and does not reset it to some
  // default.
  StatusGold::statics.sceneLoaded = StatusGold::SceneLoaded::Game5;
  GameScenes::Enter("MainScene");
  EXPECT_EQ(StatusGold::statics.appScreen, StatusGold::AppScreen::Game);
  EXPECT_EQ(StatusGold::statics.sceneLoaded, StatusGold::SceneLoaded::Game5);
}

// Built on EngineFixture and not on the main menu fixture, so the game scene is the first scene
// the test loads.
class GameSceneStartedAlone : public EngineFixture, public ::testing::WithParamInterface<int> {};

TEST_P(GameSceneStartedAlone, BringsTheMainSceneUpAtOnce) {
  LoadScene("Game" + std::to_string(GetParam()) + "Scene");
  Advance(1.0 / 60.0);
  EXPECT_EQ(Engine::Get().CurrentScene(), "MainScene");
  EXPECT_EQ(StatusGold::statics.appScreen, StatusGold::AppScreen::Home);
  EXPECT_EQ(StatusGold::statics.sceneLoaded, StatusGold::SceneLoaded::MainScene);
  ASSERT_NE(Engine::Get().Find("CanvasMainMenu"), nullptr);
  EXPECT_TRUE(Engine::Get().IsPersistent(Engine::Get().Find("CanvasMainMenu")));
  ASSERT_NE(Engine::Get().Find("CanvasPopups"), nullptr);
  // A further second shows that the main scene stays and does not bounce back to the game.
  Advance(1);
  EXPECT_EQ(Engine::Get().CurrentScene(), "MainScene");
}

// Range leaves out its end value, so this runs games 1 to 7.
INSTANTIATE_TEST_SUITE_P(EveryGame, GameSceneStartedAlone, ::testing::Range(1, 8));

TEST_F(SceneSwitchTest, TheDebugWindowStartsHiddenWipesTheStoreAndCloses) {
  GameObject& window = Object("CanvasPopups/DebugWindow");
  EXPECT_FALSE(window.activeSelf());
  Prefs::SetInt("kept", 7);
  window.SetActive(true);
  Tap("CanvasPopups/DebugWindow/Panel/DeleteSavedData");
  EXPECT_FALSE(Prefs::HasKey("kept"));
  // The coin count goes too, so the button clears more than the key this test wrote.
  EXPECT_FALSE(Prefs::HasKey("playerCoinCount"));
  Tap("CanvasPopups/DebugWindow/Panel/Close");
  EXPECT_FALSE(window.activeSelf());
}

}  // namespace
}  // namespace pelloran::testing
