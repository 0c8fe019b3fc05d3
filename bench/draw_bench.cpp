// Drawing with the software renderer, as in the window and the screenshots: a
// full game board frame (board, HUD, characters) at the canvas's 1080 x 1920 and
// at the default window's 540 x 960, timed frame by frame so the tail shows; an
// idle menu frame with and without skipping unchanged frames; and a cold start
// in this process, from an empty world to the first drawn frame; and the
// window's first frame, the game started as a process of its own.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/Driver.h"
#include "bench/LaunchedGame.h"
#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"
#include "platform/sdl/BackKey.h"
#include "platform/sdl/HeadlessCanvas.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"
#include "platform/time/Time.h"

namespace {

using namespace pelloran;

// The game as a fresh start sets it up, on a memory store and the virtual clock.
class World {
 public:
  World() : clock_(DateTime::FromParts(2026, 12, 23, 10, 0, 0)), driver_(clock_) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Log::SetEcho(false);
    Engine::Reset();
    Prefs::Use(&store_);
    Time::Use(&clock_);
    Random::Seed(7);
    ClassState::ResetAll();
    Engine::Get().SetContentDirectory(PELLORAN_CONTENT_DIR);
  }
  ~World() {
    Engine::Reset();
    Prefs::Use(nullptr);
    Time::Use(nullptr);
  }
  void Load(const std::string& scene) {
    std::string error;
    if (!Engine::Get().LoadSceneNow(scene, &error)) throw std::runtime_error(error);
  }
  Driver& driver() { return driver_; }

 private:
  PrefsStore store_;
  VirtualClock clock_;
  Driver driver_;
};

double Percentile(std::vector<double> samples, double share) {
  std::sort(samples.begin(), samples.end());
  return samples[std::min(samples.size() - 1, static_cast<size_t>(share * static_cast<double>(samples.size())))];
}

void Report(benchmark::State& state, const std::vector<double>& millis) {
  state.counters["median_ms"] = Percentile(millis, 0.5);
  state.counters["p99_ms"] = Percentile(millis, 0.99);
  state.counters["worst_ms"] = *std::max_element(millis.begin(), millis.end());
}

double MillisSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The share of the output's pixels the last frame drew again (1 when it drew everything).
double RedrawnShare(const sdl::Renderer& renderer) {
  const std::vector<SDL_Rect>& damage = renderer.lastDamage();
  if (damage.empty()) return 1;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer.sdl(), &width, &height);
  double pixels = 0;
  for (const SDL_Rect& rect : damage) pixels += static_cast<double>(rect.w) * rect.h;
  return pixels / (static_cast<double>(width) * height);
}

void BM_DrawGameBoardFrame(benchmark::State& state) {
  World world;
  world.Load("MainScene");
  world.Load("Game1Scene");
  world.driver().Advance(2.0);
  std::string error;
  auto canvas = sdl::HeadlessCanvas::Create(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), &error);
  if (!canvas) return state.SkipWithError(error.c_str());
  canvas->Draw();  // sprites rasterised once; frames after that are what the window draws
  std::vector<double> millis;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    canvas->Draw();
    millis.push_back(MillisSince(start));
  }
  Report(state, millis);
}
BENCHMARK(BM_DrawGameBoardFrame)->Args({1080, 1920})->Args({540, 960})->Iterations(300)->Unit(benchmark::kMillisecond);

// One frame of play on the first game's board: a box tapped every 20 frames
// (openings, misses, wins, coins, resets), then the game's frame. A popup that
// opened (the terms, a level up) is closed before the tap, as a player would.
void PlayFrame(World& world, int frame) {
  if (frame % 20 == 0 && sdl::PressBackKey()) world.driver().Advance(1.0 / 60);
  if (frame % 20 == 0)
    world.driver().HandleLine(R"({"cmd": "tap", "path": "Game/Board/Box)" + std::to_string(frame / 20 % 15) + "\"}");
  world.driver().Advance(1.0 / 60);
}

// Whether a popup (a level up, the terms) stands over the board.
bool PopupOpen() {
  const GameObject* popups = Engine::Get().Find("CanvasPopups");
  if (!popups) return false;
  return std::ranges::any_of(popups->children(), [](const auto& popup) { return popup->activeSelf(); });
}

// The first game as the window draws it while it is played, at the canvas's
// 1080 x 1920 and the window's 540 x 960: every frame runs the game and the
// window's drawing of what changed, with sprites changing size as in the window.
// Ten seconds of the same play come first, so that the board's sprites have their
// rasters (each one's first raster is a cost of the scene's first frames); only the
// drawing (layout, change search, drawing) is timed. The figures are of the board's
// frames; those with a popup over the board (a level up comes now and then, and
// its dimmed backdrop changes every pixel) are counted apart.
void BM_BoardFrameInPlay(benchmark::State& state) {
  World world;
  world.Load("MainScene");
  world.Load("Game1Scene");
  world.driver().HandleLine(R"({"cmd": "call", "name": "StatusGold.SetCoinCount", "args": [100000000]})");
  world.driver().Advance(2.0);
  std::string error;
  auto canvas =
      sdl::HeadlessCanvas::Create(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), &error, true);
  if (!canvas) return state.SkipWithError(error.c_str());
  std::vector<double> board, popup;
  int drawn = 0;
  double redrawn = 0;
  Engine::Get().SetDrawHook([&] {
    const bool over = PopupOpen();
    const auto start = std::chrono::steady_clock::now();
    drawn += canvas->DrawIfChanged();
    (over ? popup : board).push_back(MillisSince(start));
    redrawn += over ? 0 : RedrawnShare(canvas->renderer());
  });
  int frame = 0;
  while (frame < 600) PlayFrame(world, frame++);
  board.clear();
  popup.clear();
  drawn = 0;
  redrawn = 0;
  for (auto _ : state) PlayFrame(world, frame++);
  Engine::Get().SetDrawHook(nullptr);
  Report(state, board);
  const double frames = static_cast<double>(board.size() + popup.size());
  state.counters["drawn_share"] = drawn / frames;
  state.counters["redrawn_share"] = redrawn / static_cast<double>(board.size());
  state.counters["popup_frames"] = static_cast<double>(popup.size());
  if (!popup.empty()) state.counters["popup_p99_ms"] = Percentile(popup, 0.99);
}
BENCHMARK(BM_BoardFrameInPlay)->Args({1080, 1920})->Args({540, 960})->Iterations(600)->Unit(benchmark::kMillisecond);

// A frame of the main menu left alone, as the window runs it at 540 x 960: the
// game's frame (updates, fixed steps, layout) and the drawing, which the window
// skips when nothing visible changed (arg 1) or, as before, always does (arg 0).
void BM_IdleMenuFrame(benchmark::State& state) {
  World world;
  world.Load("MainScene");
  world.driver().Advance(2.0);
  std::string error;
  auto canvas = sdl::HeadlessCanvas::Create(540, 960, &error);
  if (!canvas) return state.SkipWithError(error.c_str());
  const bool skip = state.range(0) != 0;
  int drawn = 0;
  Engine::Get().SetDrawHook([&] {
    if (!skip) canvas->Draw();
    drawn += !skip || canvas->DrawIfChanged();
  });
  world.driver().Advance(1.0 / 60);
  drawn = 0;
  std::vector<double> millis;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    world.driver().Advance(1.0 / 60);
    millis.push_back(MillisSince(start));
  }
  Engine::Get().SetDrawHook(nullptr);
  Report(state, millis);
  state.counters["drawn_share"] = static_cast<double>(drawn) / static_cast<double>(millis.size());
}
BENCHMARK(BM_IdleMenuFrame)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

// From nothing to the first frame: SDL and the fonts started, the main scene
// loaded, every sprite of it rasterised, the frame drawn.
void BM_StartToFirstFrame(benchmark::State& state) {
  std::vector<double> millis;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    {
      World world;
      world.Load("MainScene");
      std::string error;
      auto canvas = sdl::HeadlessCanvas::Create(1080, 1920, &error);
      if (!canvas) return state.SkipWithError(error.c_str());
      world.driver().Advance(1.0 / 60);
      canvas->Draw();
      millis.push_back(MillisSince(start));
    }
    TTF_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  Report(state, millis);
}
BENCHMARK(BM_StartToFirstFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

// The window's start as far as it runs without a display: SDL's dummy video and sound drivers,
// the software renderer, the sound device's backend (and its music), a returning player's store.
// The figure is the window's own "first frame shown N ms after start", from the program's load.
void BM_WindowFirstFrame(benchmark::State& state) {
  const bench::ScratchDirectory store;
  const std::vector<std::string> args{"--data-dir", store.path()};
  const std::vector<std::string> drivers{"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
  bench::TimeStarts(state, [&] {
    bench::LaunchedGame game(args, drivers, bench::LaunchedGame::Heard::Errors);
    const std::string said = "first frame shown ";
    for (auto line = game.NextLine(); line; line = game.NextLine())
      if (line->starts_with(said)) return std::stod(line->substr(said.size()));
    return -1.0;
  });
}
BENCHMARK(BM_WindowFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
