// The cost of the engine's frame and of play without drawing: an idle board frame (with and
// without the UI layout that headless runs apply every frame), headless play with a spin every
// 0.1 s of virtual time in 60 Hz frames, and the simulator's paid spins, alone and with the whole
// routine of its player; and the first frame of a headless run, a process of its own.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "account/StatusGold.h"
#include "bench/LaunchedGame.h"
#include "platform/core/Engine.h"
#include "platform/time/DateTime.h"
#include "platform/ui/UiLayout.h"
#include "sim/Player.h"
#include "sim/SimConfig.h"

namespace {

using pelloran::DateTime;
using pelloran::Engine;
using pelloran::StatusGold;
using pelloran::sim::GameInProcess;
using pelloran::sim::Policy;
using pelloran::sim::Tapper;

constexpr int64_t kFrameTicks = DateTime::kTicksPerSecond / 60;
constexpr int kRichPlayer = 1'000'000'000;

// Game 1 entered by a rich player, who never runs dry however long the benchmark runs. The
// simulator draws nothing; a headless run shows every component to its driver, drawn.
struct Board {
  explicit Board(bool drawn = false) : game(PELLORAN_CONTENT_DIR, 7) {
    Engine::Get().SetDrawing(drawn);
    game.EnterGame(1, kRichPlayer);
  }
  GameInProcess game;
};

void BM_IdleBoardFrame(benchmark::State& state) {
  Board board(state.range(0) != 0);
  if (state.range(0)) Engine::Get().SetDrawHook(pelloran::ApplyUiLayout);
  for (auto _ : state) board.game.Run(kFrameTicks, 1);
  Engine::Get().SetDrawHook(nullptr);
  state.SetLabel(state.range(0) ? "with UI layout" : "passes only");
}
BENCHMARK(BM_IdleBoardFrame)->Arg(0)->Arg(1);

// One iteration is 0.1 s of play: a tap on the spin button and six frames of 1/60 s, with the UI
// layout as a headless run applies it. "virtual_seconds" per second is the speed over real time.
void BM_HeadlessPlay(benchmark::State& state) {
  Board board(true);
  Engine::Get().SetDrawHook(pelloran::ApplyUiLayout);
  Tapper tapper(Policy::SpinButton);
  const int spinsBefore = StatusGold::GetSpinCount();
  for (auto _ : state) {
    tapper.Tap();
    board.game.Run(DateTime::kTicksPerSecond / 10, 6);
  }
  Engine::Get().SetDrawHook(nullptr);
  state.counters["virtual_seconds"] =
      benchmark::Counter(0.1 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["paid_spins"] =
      benchmark::Counter(StatusGold::GetSpinCount() - spinsBefore, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessPlay);

// The simulator's step: a tap on the spin button, then one engine frame for the second until the
// next spin (--frames-per-spin 1, --interval 1). Out of line so that callgrind counts it alone:
// valgrind --tool=callgrind --toggle-collect='*SimulatorPaidSpin*' build/bench/frame_bench
//   --benchmark_filter=BM_SimulatorPaidSpins/iterations  (instructions / 3000 = one paid spin)
[[gnu::noinline]] void SimulatorPaidSpin(Tapper& tapper, GameInProcess& game) {
  tapper.Tap();
  game.Run(DateTime::kTicksPerSecond, 1);
}

// "paid_spins" per second is the figure per core.
void BM_SimulatorPaidSpins(benchmark::State& state) {
  Board board;
  Tapper tapper(Policy::SpinButton);
  const int spinsBefore = StatusGold::GetSpinCount();
  for (auto _ : state) SimulatorPaidSpin(tapper, board.game);
  state.counters["paid_spins"] =
      benchmark::Counter(StatusGold::GetSpinCount() - spinsBefore, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatorPaidSpins);
BENCHMARK(BM_SimulatorPaidSpins)->Iterations(3000);

// The simulator's whole player, as pelloran-sim runs it: a fresh app, the main scene, the game's
// scene, then spins with the routine's steps (bombs, weapon, lucky box, missions) and every
// feature of the game on. "paid_spins" per second is the figure per core of that game.
void BM_SimulatedPlayer(benchmark::State& state) {
  pelloran::sim::SimConfig config;
  config.spins = 5000;
  config.coins = kRichPlayer;
  config.contentDir = PELLORAN_CONTENT_DIR;
  const int game = static_cast<int>(state.range(0));
  int64_t paid = 0;
  int player = 0;
  for (auto _ : state) paid += pelloran::sim::PlayPlayer(config, game, player++).spins;
  state.counters["paid_spins"] = benchmark::Counter(static_cast<double>(paid), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatedPlayer)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);

// A player's start alone: a fresh app, the main scene and game 1's scene with their frames,
// as every simulated player and every test that enters a game pays it.
void BM_PlayerStart(benchmark::State& state) {
  uint64_t seed = 0;
  for (auto _ : state) {
    GameInProcess game(PELLORAN_CONTENT_DIR, ++seed);
    game.EnterGame(1, kRichPlayer);
  }
}
BENCHMARK(BM_PlayerStart)->Unit(benchmark::kMillisecond);

// From nothing to the first frame headless, as a driver meets it: the game started on a
// returning player's store, its first request a frame of 1/60 s, timed until the answer.
void BM_HeadlessFirstFrame(benchmark::State& state) {
  const bench::ScratchDirectory store;
  const std::vector<std::string> args{"--headless",          "--drive", "--data-dir", store.path(), "--clock",
                                      "2026-12-23T10:00:00", "--seed",  "7"};
  bench::TimeStarts(state, [&args] {
    bench::LaunchedGame game(args, {}, bench::LaunchedGame::Heard::Output);
    game.Send(R"({"cmd": "advance", "seconds": 0.017})");
    const bool oneFrame = game.NextLine().value_or("").find(R"("frames":1)") != std::string::npos;
    return oneFrame ? game.MillisSinceStart() : -1.0;
  });
}
BENCHMARK(BM_HeadlessFirstFrame)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
