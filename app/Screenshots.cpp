#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/BoardMoments.h"
#include "app/Presentation.h"
#include "platform/core/Engine.h"
#include "platform/core/RectTransform.h"
#include "platform/sdl/HeadlessCanvas.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

// Long enough for start-up work, counters and fades to settle on the virtual clock.
constexpr double kSettleSeconds = 2.0;
constexpr double kFrameSeconds = 1.0 / 60;

std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(Engine::Get().ContentDirectory() / "scenes", ec))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each scene is shown by itself; every popup gets a screenshot of its own.
void CloseAllPopups() {
  if (GameObject* popups = Engine::Get().FindByPath("CanvasPopups"))
    for (const auto& popup : popups->children()) popup->SetActive(false);
}

class Shooter {
 public:
  Shooter(Driver& driver, fs::path dir, sdl::HeadlessCanvas& canvas)
      : driver_(driver), dir_(std::move(dir)), canvas_(canvas) {}

  void Settle() { driver_.Advance(kSettleSeconds); }
  void Shoot(const std::string& name) {
    driver_.Advance(kFrameSeconds);
    canvas_.Draw();
    std::string error;
    const fs::path file = dir_ / (name + ".png");
    if (canvas_.SavePng(file.string(), &error)) {
      ++written_;
    } else {
      std::fprintf(stderr, "%s\n", error.c_str());
      ++failed_;
    }
  }
  void Fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    ++failed_;
  }
  int written() const { return written_; }
  int failed() const { return failed_; }

 private:
  Driver& driver_;
  fs::path dir_;
  sdl::HeadlessCanvas& canvas_;
  int written_ = 0;
  int failed_ = 0;
};

void ShootScenes(Shooter& shooter) {
  for (const std::string& scene : SceneNames()) {
    std::string error;
    if (!Engine::Get().LoadSceneNow(scene, &error)) {
      shooter.Fail("scene " + scene + ": " + error);
      continue;
    }
    shooter.Settle();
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
    moment.stage(driver);
    shooter.Shoot(moment.shot);
  }
}

// The popup convention: a popup opens when its object under "CanvasPopups" is activated.
void ShootPopups(Shooter& shooter) {
  std::string error;
  if (!Engine::Get().LoadSceneNow("MainScene", &error)) return shooter.Fail("scene MainScene: " + error);
  GameObject* popups = Engine::Get().FindByPath("CanvasPopups");
  if (!popups) return;
  for (size_t i = 0; i < popups->childCount(); ++i) {
    CloseAllPopups();
    GameObject* popup = popups->GetChild(i);
    popup->SetActive(true);
    shooter.Settle();
    shooter.Shoot("Popup-" + popup->name);
    popup->SetActive(false);
  }
}

}  // namespace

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
  ShootPopups(shooter);
  std::printf("wrote %d screenshots to %s\n", shooter.written(), dir.c_str());
  return shooter.failed() == 0 ? 0 : 1;
}

}  // namespace pelloran
