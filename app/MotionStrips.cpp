#include "app/MotionStrips.h"

#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "menus/Popups.h"
#include "platform/core/Engine.h"
#include "platform/core/RectTransform.h"
#include "platform/random/Random.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

constexpr double kSettleSeconds = 2.0;
constexpr double kBeforeSeconds = 0.5;
// Draws on the first board: a prize of level 1, and an empty box.
constexpr double kLevel1 = 0.05, kNothing = 0.9;
// A win's draws after the box's content: the hero's cheer, then the one that lets the "Nice!" banner show.
constexpr double kCheer = 0.5, kShowBanner = 0.0;

struct Strip {
  const char* name;
  const char* scene;
  const char* needs;             // the object the strip is about; content without it gets no strip
  std::function<void()> stage;   // what sets the motion off, at time 0
  std::function<void()> before;  // what has to stand, a moment before the stage (may be empty)
  std::vector<double> frames;    // seconds after the stage, ascending
  SDL_Rect area;                 // the part of the canvas each frame shows
  int shrink;                    // 1: full size, 2: half size
};

// Box 7 in the middle of the board, the whole board with the counter above it, the whole canvas.
constexpr SDL_Rect kBox7{360, 640, 360, 360}, kBoardAndCounter{0, 0, 1080, 1300}, kCanvas{0, 0, 1080, 1920};

// The draws that the tap takes: the box's content, then any the board draws after it.
void TapBox(int id, std::vector<double> draws) {
  Random::Queue(std::move(draws));
  if (GameObject* box = Engine::Get().FindByPath("Game/Board/Box" + std::to_string(id))) Engine::Get().Tap(*box);
}

const std::vector<Strip>& Strips() {
  static const std::vector<Strip> strips = {
      {"Motion-Tap",
       "Game1Scene",
       "Game/Board/Box7",
       [] { TapBox(7, {kLevel1}); },
       {},
       {0.03, 0.1, 0.17, 0.24, 0.32, 0.45, 0.72, 0.8, 1.0},
       kBox7,
       1},
      {"Motion-Miss",
       "Game1Scene",
       "Game/Board/Box7",
       [] { TapBox(7, {kNothing}); },
       {},
       {0.02, 0.1, 0.3, 0.4, 0.6, 0.8},
       kBox7,
       1},
      {"Motion-Win",
       "Game1Scene",
       "Game/Board/Box13",
       [] {
         TapBox(1, {kLevel1});
         TapBox(7, {kLevel1});
         TapBox(13, {kLevel1, kCheer, kShowBanner});
       },
       {},
       {0.3, 1.0, 1.76, 1.86, 1.96, 2.06, 2.16, 2.26, 3.2},
       kBoardAndCounter,
       2},
      {"Motion-PopupOpen",
       "MainScene",
       "CanvasPopups/Shop",
       [] { Popups::Open("Shop"); },
       {},
       {0.0, 0.04, 0.08, 0.12, 0.16, 0.3},
       kCanvas,
       2},
      {"Motion-PopupClose",
       "MainScene",
       "CanvasPopups/Shop",
       [] { Popups::Close("Shop"); },
       [] { Popups::Open("Shop"); },
       {0.0, 0.04, 0.08, 0.12, 0.16, 0.22},
       kCanvas,
       2},
      {"Motion-SceneChange",
       "MainScene",
       "MainMenuScreen/Games/Game1",
       [] {
         if (GameObject* game = Engine::Get().FindByPath("MainMenuScreen/Games/Game1")) Engine::Get().Tap(*game);
       },
       {},
       {0.02, 0.07, 0.12, 0.17, 0.22, 0.32},
       kCanvas,
       2},
  };
  return strips;
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Frames are laid side by side; a strip that the content cannot stage is left out.
bool ShootStrip(const Strip& strip, Driver& driver, sdl::HeadlessCanvas& canvas, const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(Engine::Get().ContentDirectory() / "scenes" / (std::string(strip.scene) + ".json"), ec)) return true;
  std::string error;
  if (!Engine::Get().LoadSceneNow(strip.scene, &error)) {
    std::fprintf(stderr, "scene %s: %s\n", strip.scene, error.c_str());
    return false;
  }
  driver.Advance(kSettleSeconds);
  Popups::CloseAll();
  if (!Engine::Get().FindByPath(strip.needs)) return true;
  if (strip.before) {
    strip.before();
    driver.Advance(kBeforeSeconds);
  }
  // SDL's blit reads the source without changing it.
  auto* frame = const_cast<SDL_Surface*>(&canvas.surface());
  SDL_Rect from = strip.area;
  const float pixels = static_cast<float>(frame->w) / kCanvasSize.x;
  from = {static_cast<int>(from.x * pixels), static_cast<int>(from.y * pixels), static_cast<int>(from.w * pixels),
          static_cast<int>(from.h * pixels)};
  const int w = from.w / strip.shrink, h = from.h / strip.shrink;
  SurfacePtr out(
      SDL_CreateRGBSurfaceWithFormat(0, w * static_cast<int>(strip.frames.size()), h, 32, frame->format->format),
      SDL_FreeSurface);
  if (!out) return false;
  strip.stage();
  double at = 0;
  for (size_t i = 0; i < strip.frames.size(); ++i) {
    driver.Advance(strip.frames[i] - at);
    at = strip.frames[i];
    canvas.Draw();
    SDL_Rect to{static_cast<int>(i) * w, 0, w, h};
    SDL_BlitScaled(frame, &from, out.get(), &to);
  }
  if (IMG_SavePNG(out.get(), file.string().c_str()) == 0) return true;
  std::fprintf(stderr, "cannot write %s: %s\n", file.string().c_str(), IMG_GetError());
  return false;
}

}  // namespace

bool WriteMotionStrips(Driver& driver, sdl::HeadlessCanvas& canvas, const std::string& dir) {
  canvas.FadeSceneChanges();
  bool all = true;
  for (const Strip& strip : Strips())
    all = ShootStrip(strip, driver, canvas, fs::path(dir) / (std::string(strip.name) + ".png")) && all;
  return all;
}

}  // namespace pelloran
