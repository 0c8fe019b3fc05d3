// pelloran-sim: plays the seven games headless with many players on every core and writes
// what they spent, won and reached as CSV tables and gnuplot plots.
#include <cstdio>
#include <exception>
#include <future>
#include <string>
#include <vector>

#include "app/Session.h"
#include "sim/Gnuplot.h"
#include "sim/Player.h"
#include "sim/Plots.h"
#include "sim/Progress.h"
#include "sim/Results.h"
#include "sim/Shards.h"

using namespace pelloran::sim;

namespace {

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const auto& name : names) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "none" : text;
}

void PrintSummary(const std::vector<PlayerResult>& results) {
  std::printf("game  players      spins  return  95%% interval    level  ran dry\n");
  for (const GameSummary& g : Summarise(results))
    std::printf("%4d  %7d  %9lld  %6.3f  %6.3f-%6.3f  %5.2f  %7d\n", g.game, g.players, static_cast<long long>(g.spins),
                g.ratio, g.low, g.high, g.meanLevel, g.ranDry);
}

}  // namespace

int main(int argc, char** argv) {
  ParsedArgs parsed = ParseArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.config) {
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // Requested usage goes to standard output with status 0, any other message to standard error
    // with status 2.
    std::fputs(parsed.message.c_str(), parsed.message.rfind("usage", 0) == 0 ? stdout : stderr);
    return parsed.message.rfind("usage", 0) == 0 ? 0 : 2;
  }
  SimConfig config = *parsed.config;
  config.contentDir = pelloran::ContentDirectory();
  int status = 0;
  try {
    std::printf("policy steps reached by name: live %s\n", Joined(LivePolicySteps()).c_str());
    // The first factor is widened so that the whole product is 64-bit: 7 games of 64 players with
    // 20000 spins each make 8960000. It is an upper figure, as a player who runs dry tries fewer.
    const int64_t total = static_cast<int64_t>(config.games.size()) * config.players * config.SpinsPerPlayer();
    ProgressBar bar(stderr, total);
    // PlayAll calls this on the calling thread, so the bar needs no lock.
    const auto results = PlayAll(config, [&bar](int64_t spins) { bar.Add(spins); });
    bar.Finish();
    // The tables are written while gnuplot draws: the plots read files of their own.
    auto tables = std::async(std::launch::async, [&] {
      // The captured config and results outlive this thread even when an exception leaves the
      // block, because a future from std::async waits in its destructor and tables is destroyed
      // before them.
      WriteCsv(config.outDir, results);
      WriteLevelCurve(config.outDir, results);
    });
    PrintSummary(results);
    int64_t paid = 0;
    for (const auto& p : results) paid += p.spins;
    // Players who ran dry stop early: the rate counts the spins they paid.
    std::printf("%d workers, %lld paid spins in %.1f s, %.0f per second in all\n", config.workers,
                static_cast<long long>(paid), bar.Seconds(), static_cast<double>(paid) / bar.Seconds());
    if (!config.plots) {
      std::printf("plots skipped: --no-plots\n");
    } else if (!HasGnuplot()) {
      std::printf("plots skipped: gnuplot is not installed (Debian package gnuplot-nox); the CSV files are written\n");
    } else {
      const auto failures = DrawPlots(config.outDir, results, config.workers);
      for (const auto& failure : failures) std::fprintf(stderr, "pelloran-sim: plot not drawn: %s\n", failure.c_str());
      // An image that was not drawn changes the exit status only; the tables are still completed
      // below.
      if (!failures.empty()) status = 1;
    }
    // Waits for the tables and rethrows what their writing threw, so the closing line is printed
    // only after both calls have returned.
    tables.get();
    std::printf("results in %s\n", config.outDir.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pelloran-sim: %s\n", e.what());
    return 1;
  }
  return status;
}
