/*
 * Takes the whole set of screenshots in one run, with the driver and a single canvas shared by all
 * steps. A failure is counted in the Shooter and the run goes on, so one broken screen does not
 * cost the others; the count decides the exit code.
 */
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/MotionStrips.h"
#include "app/Presentation.h"
#include "app/Shooter.h"
#include "platform/core/RectTransform.h"
#include "platform/sdl/HeadlessCanvas.h"

namespace pelloran {
namespace fs = std::filesystem;

int WriteAllScreenshots(Session&, Driver& driver, const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  std::string error;
  auto canvas = sdl::HeadlessCanvas::Create(static_cast<int>(kCanvasSize.x), static_cast<int>(kCanvasSize.y), &error);
  if (!canvas) {
    std::fprintf(stderr, "pelloran: cannot draw: %s\n", error.c_str());
    return 1;
  }
  Shooter shooter(driver, dir, *canvas);
  ShootScenes(shooter);
  ShootBoardMoments(shooter, driver);
  ShootMissions(shooter);
  // Loads MainScene, which the notices, shop and share panel steps rely on, as they load no scene
  // themselves.
  ShootPopups(shooter);
  ShootNotices(shooter);
  ShootPlayerPanel(shooter);
  ShootLevelUps(shooter);
  ShootShop(shooter);
  ShootSharePanel(shooter);
  ShootRewards(shooter);
  ShootBoostersAndWeapon(shooter);
  ShootProfileSettingsAndInfo(shooter);
  // This turns on scene fades on the shared canvas, so a still added after it would be drawn with
  // them on.
  if (!WriteMotionStrips(driver, *canvas, dir)) shooter.Fail("the motion strips were not all written");
  std::printf("wrote %d screenshots to %s\n", shooter.written(), dir.c_str());
  return shooter.failed() == 0 ? 0 : 1;
}

}  // namespace pelloran
