// Frames the window draws whole on the first game's board, at the canvas's 1080 x 1920 and at
// the default window's 540 x 960: the board with the terms popup over it, as a first start shows
// it, drawn as the window draws it when its pixels are lost (uncovered, shown again, moved to
// another screen) or a scene's cross-fade lies over it; and popups opening and closing over
// the board, whose dimmed backdrop changes every pixel while they move. Only the drawing is
// timed, frame by frame, so that the tail shows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdl/HeadlessCanvas.h"
#include "platform/time/DateTime.h"
#include "sim/Player.h"

namespace {

using namespace pelloran;
using sdl::HeadlessCanvas;

constexpr int64_t kFrameTicks = DateTime::kTicksPerSecond / 60;

// The first game entered, a canvas of the benchmark's size drawing as the window does.
struct Board {
  explicit Board(benchmark::State& state) : game(PELLORAN_CONTENT_DIR, 7) {
    game.EnterGame(1, 100'000'000);
    std::string error;
    canvas = HeadlessCanvas::Create(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), &error, true);
    if (!canvas) state.SkipWithError(error.c_str());
  }
  ~Board() { Engine::Get().SetDrawHook(nullptr); }
  // Every frame the game runs from now on is drawn through `draw`, its drawing timed.
  template <class Draw>
  void TimeFrames(Draw draw) {
    Engine::Get().SetDrawHook([this, draw] {
      const auto start = std::chrono::steady_clock::now();
      if (draw(*canvas))
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    });
  }
  void Report(benchmark::State& state) {
    if (millis.empty()) return;
    std::sort(millis.begin(), millis.end());
    auto at = [&](double share) { return millis[static_cast<size_t>(share * static_cast<double>(millis.size() - 1))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["worst_ms"] = millis.back();
    state.counters["drawn_frames"] = static_cast<double>(millis.size());
  }

  sim::GameInProcess game;
  std::unique_ptr<HeadlessCanvas> canvas;
  std::vector<double> millis;
};

GameObject& Popup(const std::string& name) { return *Engine::Get().FindByPath("CanvasPopups/" + name); }

// The window's pixels lost every frame: each frame is drawn whole, from the layer of the
// items that stood still once it holds them (the first two seconds are not timed).
void BM_BoardDrawnWhole(benchmark::State& state) {
  Board board(state);
  if (!board.canvas) return;
  Popup("GTC").SetActive(true);
  board.TimeFrames([](HeadlessCanvas& canvas) {
    canvas.renderer().Invalidate();
    return canvas.DrawIfChanged();
  });
  board.game.Run(2 * DateTime::kTicksPerSecond, 120);
  board.millis.clear();
  for (auto _ : state) board.game.Run(kFrameTicks, 1);
  board.Report(state);
}
BENCHMARK(BM_BoardDrawnWhole)->Args({1080, 1920})->Args({540, 960})->Iterations(300)->Unit(benchmark::kMillisecond);

// The settings popup opened over the board and closed again, a second each way: the figures
// are of the frames the window draws (the popup coming and going, the board's own motion).
void BM_PopupOverBoard(benchmark::State& state) {
  Board board(state);
  if (!board.canvas) return;
  board.TimeFrames([](HeadlessCanvas& canvas) { return canvas.DrawIfChanged(); });
  board.game.Run(DateTime::kTicksPerSecond, 60);
  board.millis.clear();
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 60 == 0) Popup("PopupSettings").SetActive(!Popup("PopupSettings").activeSelf());
    board.game.Run(kFrameTicks, 1);
  }
  board.Report(state);
}
BENCHMARK(BM_PopupOverBoard)->Args({1080, 1920})->Args({540, 960})->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
