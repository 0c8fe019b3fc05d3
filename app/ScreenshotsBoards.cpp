/*
 * Brings scenes and boards into a chosen state and shoots them. The usual order is to load,
 * settle, close the popups, stage and then shoot. A scene that fails to load is reported to the
 * Shooter and skipped, while content that simply lacks a board is passed over without a failure.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "app/BoardMoments.h"
#include "app/Shooter.h"
#include "board/WeaponIcon.h"
#include "boosters/PowerUpBar.h"
#include "boosters/PowerUpBar2.h"
#include "boosters/ProgressArea.h"
#include "platform/core/Engine.h"
#include "platform/random/Random.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {
void ShootScenes(Shooter& shooter) {
  for (const std::string& scene : SceneNames()) {
    std::string error;
    if (!Engine::Get().LoadSceneNow(scene, &error)) {
      shooter.Fail("scene " + scene + ": " + error);
      continue;
    }
    shooter.Settle();
    // Comes after settling, so popups that open while the scene starts are closed as well.
    CloseAllPopups();
    shooter.Shoot(scene);
  }
}

// Moments of play on the game boards that the content holds.
void ShootBoardMoments(Shooter& shooter, Driver& driver) {
  const std::vector<std::string> scenes = SceneNames();
  for (const BoardMoment& moment : BoardMoments()) {
    if (std::find(scenes.begin(), scenes.end(), moment.scene) == scenes.end()) continue;
    std::string error;
    if (!Engine::Get().LoadSceneNow(moment.scene, &error)) {
      shooter.Fail(std::string("scene ") + moment.scene + ": " + error);
      continue;
    }
    shooter.Settle();
    CloseAllPopups();
    // No Settle follows, so the picture shows the board just as the stage leaves it, even in
    // mid-motion.
    moment.stage(driver);
    shooter.Shoot(moment.shot);
  }
}

// The boosters part-way filled, and the weapon charged and just fired, on boards under the main menu canvas.
// Content without the game's boards (the engine's test scenes) gets none of these.
void ShootBoostersAndWeapon(Shooter& shooter) {
  const std::vector<std::string> scenes = SceneNames();
  if (std::find(scenes.begin(), scenes.end(), "Game1Scene") == scenes.end()) return;
  std::string error;
  if (!Engine::Get().LoadSceneNow("MainScene", &error)) return shooter.Fail("scene MainScene: " + error);
  if (!Engine::Get().FindByPath("CanvasMainMenu/WeaponIcon")) return;
  shooter.Settle();
  CloseAllPopups();
  // Loads a board and tells whether it can be shot; on false only that board's pictures are
  // missing. The app screen is set to Game before settling, so the settling already runs in that
  // state.
  const auto enter = [&](const char* scene) {
    if (!Engine::Get().LoadSceneNow(scene, &error)) {
      shooter.Fail(std::string("scene ") + scene + ": " + error);
      return false;
    }
    StatusGold::statics.appScreen = StatusGold::AppScreen::Game;
    shooter.Settle();
    return true;
  };
  if (enter("Game5Scene")) {
    // The bar is filled by counting up through its own operation, one call at a time.
    for (int i = 0; i < 62; ++i) PowerUpBar::IncreaseProgressBarCount();
    shooter.Shoot("Booster-PowerUpBar");
  }
  if (enter("Game4Scene")) {
    for (int i = 0; i < 13; ++i) PowerUpBar2::IncreaseCounter();
    shooter.Shoot("Booster-PowerUpBar2");
  }
  if (enter("Game6Scene")) {
    // Here the count is written straight to the stored preferences instead, before DisplayProgress
    // is called.
    Prefs::SetInt(StorageKeys::kProgressAreaCounter, 164);
    ProgressArea::DisplayProgress();
    shooter.Shoot("Booster-ProgressArea");
  }
  if (enter("Game1Scene")) {
    WeaponIcon::ActivateWeapon();
    shooter.Settle();
    shooter.Shoot("Weapon-Charged");
    // The weapon is selected before InitWeapon, and the draw is queued before Tap, so the shot
    // does not depend on chance. Without a Settle after the tap, the picture catches the weapon
    // just fired.
    StatusGold::SetWeaponSelectedId(4);
    WeaponIcon::InitWeapon();
    Random::Queue({0.5});
    WeaponIcon::Tap();
    shooter.Shoot("Weapon-Fired");
    // Selection and app screen are shared state that outlives the scene, so they are set back for
    // the shots that follow.
    StatusGold::SetWeaponSelectedId(0);
  }
  StatusGold::statics.appScreen = StatusGold::AppScreen::Home;
}

}  // namespace pelloran
