/*
 * Leaves the board for the main menu. GoHome does not check the screen itself; HomeClick does, and
 * since GoHome changes the screen, a second tap does nothing.
 */
#include "board/HomeButton.h"

#include "account/StatusGold.h"
#include "board/GameWrapper.h"
#include "platform/core/Engine.h"
#include "platform/core/Handlers.h"

namespace pelloran {

void HomeButton::HomeClick() {
  if (StatusGold::statics.appScreen == StatusGold::AppScreen::Game) GoHome();
}

void HomeButton::GoHome() {
  GameWrapper::statics.fadeOutWinLabel = false;
  StatusGold::statics.appScreen = StatusGold::AppScreen::Home;
  // Set before the load is requested.
  StatusGold::statics.sceneLoaded = StatusGold::SceneLoaded::MainScene;
  Engine::Get().LoadScene("MainScene");
}

PELLORAN_REGISTER_COMPONENT(HomeButton)
PELLORAN_TAP_HANDLER(HomeButton, HomeClick)

}  // namespace pelloran
