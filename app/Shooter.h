#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "platform/core/GameObject.h"
#include "platform/sdl/HeadlessCanvas.h"

namespace pelloran {

// Takes the screenshots of `--screenshots`, one PNG a shot, and counts what was written.
class Shooter {
 public:
  Shooter(Driver& driver, std::filesystem::path dir, sdl::HeadlessCanvas& canvas);

  // Long enough on the virtual clock for start-up work, counters and fades to settle.
  void Settle();
  // An overlay is a platform panel drawn over the world (the purchase dialog).
  void Shoot(const std::string& name, GameObject* overlay = nullptr);
  void Fail(const std::string& message);
  int written() const { return written_; }
  int failed() const { return failed_; }

 private:
  Driver& driver_;
  std::filesystem::path dir_;
  sdl::HeadlessCanvas& canvas_;
  int written_ = 0;
  int failed_ = 0;
};

// The scenes of the content, by name, in order.
std::vector<std::string> SceneNames();
// Each scene is shown by itself; every popup gets a screenshot of its own.
void CloseAllPopups();

// The sets of screenshots, each skipped where the content lacks what it shows.
void ShootScenes(Shooter& shooter);
void ShootBoardMoments(Shooter& shooter, Driver& driver);
void ShootBoostersAndWeapon(Shooter& shooter);
void ShootPopups(Shooter& shooter);
void ShootNotices(Shooter& shooter);
void ShootShop(Shooter& shooter);
void ShootSharePanel(Shooter& shooter);
void ShootMissions(Shooter& shooter);
void ShootPlayerPanel(Shooter& shooter);
void ShootLevelUps(Shooter& shooter);
void ShootRewards(Shooter& shooter);
void ShootProfileSettingsAndInfo(Shooter& shooter);

}  // namespace pelloran
