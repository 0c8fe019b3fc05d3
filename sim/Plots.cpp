/*
 * Turns the players' results into gnuplot data files and scripts, and hands the scripts to
 * RunGnuplot. Plots builds every plot in memory; DrawPlots then writes each plot's data file and
 * queues one script per image format, both formats reading the same data. The order of a plot's
 * series ties data and script together, because block i of the file is what the script selects
 * with index i. LevelCurve supplies both the level plots and level_curve.csv, so the two agree.
 */
#include "sim/Plots.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>

#include "sim/Gnuplot.h"

namespace pelloran::sim {
namespace {

// The balance plot follows the first players of each game, not all of them.
constexpr int kBalanceSamplePlayers = 3;

// The x range leaves half a unit on either side of games 1 to 7. The y range is fixed, so a point
// outside 0.8 to 1.1 does not show. The band is placed behind, so the points stay visible over it.
const char* const kReturnsSettings = R"(set title 'Coins returned per coin spent, with 95% interval'
set xlabel 'game'
set ylabel 'return'
set key off
set grid ytics
set xtics 1
set xrange [0.5:7.5]
set yrange [0.8:1.1]
# The band that a tuned game should return.
set object 1 rect from graph 0, first 0.88 to graph 1, first 0.97 fc rgb '#d8f0d0' fs solid 0.6 noborder behind
)";

const char* const kBalanceSettings = R"(set title 'Balance of the first three players of each game'
set xlabel 'minute'
set ylabel 'coins'
set key outside right
set grid
)";

const char* const kLevelsSettings = R"(set title 'Mean level reached'
set xlabel 'minute'
set ylabel 'level'
set key left top
set grid
)";

const char* const kSecondGameSettings = R"(set title 'Players at level 3 (the second game) or above'
set xlabel 'minute'
set ylabel 'share of all players'
set key right bottom
set grid
set yrange [0:1.05]
)";

// A game's line in its own colour; only the first line of a game names it in the key.
std::string GameLook(int game, bool named) {
  // The game's number picks the colour, so a game keeps its colour from one plot to another.
  const std::string colour = "lc " + std::to_string(game);
  return named ? colour + " title 'game " + std::to_string(game) + "'" : colour + " notitle";
}

Plot ReturnsPlot(const std::vector<PlayerResult>& results) {
  std::ostringstream rows;
  rows << std::fixed << std::setprecision(4);
  for (const GameSummary& g : Summarise(results))
    rows << g.game << ' ' << g.ratio << ' ' << g.low << ' ' << g.high << '\n';
  // yerrorbars reads its four columns as x, y, low and high, which is the order in which the rows
  // above are written.
  return {"returns",
          kReturnsSettings,
          "using 1:2:3:4 with yerrorbars lc rgb '#c05020' pt 7 ps 1.5 lw 2",
          {{rows.str(), "notitle"}}};
}

Plot BalancePlot(const std::vector<PlayerResult>& results) {
  Plot plot{"balance", kBalanceSettings, "using 1:2 with lines", {}};
  for (const PlayerResult& p : results) {
    // Players count from 0, so this keeps players 0, 1 and 2 of each game. A player without
    // minutes gets no series, so that no empty block upsets the count that index goes by.
    if (p.player >= kBalanceSamplePlayers || p.minutes.empty()) continue;
    std::ostringstream rows;
    for (const MinuteRow& m : p.minutes) rows << m.minute << ' ' << m.balance << '\n';
    plot.series.push_back({rows.str(), GameLook(p.game, p.player == 0)});
  }
  return plot;
}

// One series per game of a column of the level curve.
Plot LevelCurvePlot(const std::vector<LevelPoint>& curve, double LevelPoint::*column, Plot plot) {
  // The map keeps the games in ascending order, which becomes the order of the series and of the
  // key, whatever order the curve came in.
  std::map<int, std::ostringstream> rows;
  for (const LevelPoint& point : curve)
    rows[point.game] << std::fixed << std::setprecision(3) << point.minute << ' ' << point.*column << '\n';
  for (const auto& [game, text] : rows) plot.series.push_back({text.str(), GameLook(game, true)});
  return plot;
}

}  // namespace

std::vector<LevelPoint> LevelCurve(const std::vector<PlayerResult>& results) {
  std::map<std::pair<int, int>, std::pair<double, int>> sums;
  // How many players of each game reached the second game's level by the end of each minute.
  std::map<std::pair<int, int>, int> firstAtSecondGame;
  std::map<int, int> playersOfGame;
  for (const auto& p : results) {
    // Counted even for a player without minutes, since the share is of all the game's players and
    // not of those still playing.
    ++playersOfGame[p.game];
    const auto reached = std::find_if(p.minutes.begin(), p.minutes.end(),
                                      [](const MinuteRow& m) { return m.level >= kSecondGameLevel; });
    // Only the first minute at the level counts, so a player adds one at most, and stays in the
    // share after running out of minutes or dropping in level.
    if (reached != p.minutes.end()) ++firstAtSecondGame[{p.game, reached->minute}];
    for (const auto& m : p.minutes) {
      auto& [levels, players] = sums[{p.game, m.minute}];
      levels += m.level;
      ++players;
    }
  }
  std::vector<LevelPoint> curve;
  std::map<int, int> reachedSoFar;
  // Keys sort by game and then minute, so the running count below meets each game's minutes in
  // ascending order. An arrival's minute is one of that player's own rows, so its key is in sums
  // too and no arrival is missed.
  for (const auto& [key, sum] : sums) {
    const auto& [game, minute] = key;
    reachedSoFar[game] += firstAtSecondGame[key];
    // An entry in sums exists only once a player has been added to it, so the divisor is at least
    // 1. The level sum is a double, which keeps the fraction of the mean.
    curve.push_back({game, minute, sum.first / sum.second, sum.second,
                     static_cast<double>(reachedSoFar[game]) / playersOfGame[game]});
  }
  return curve;
}

void WriteLevelCurve(const std::string& dir, const std::vector<PlayerResult>& results) {
  std::ofstream out(std::filesystem::path(dir) / "level_curve.csv");
  out << "game,minute,mean_level,players,share_at_level3\n" << std::fixed << std::setprecision(3);
  for (const LevelPoint& point : LevelCurve(results))
    out << point.game << ',' << point.minute << ',' << point.meanLevel << ',' << point.players << ','
        << point.shareAtSecond << '\n';
}

std::vector<Plot> Plots(const std::vector<PlayerResult>& results) {
  const auto curve = LevelCurve(results);
  return {ReturnsPlot(results), BalancePlot(results),
          LevelCurvePlot(curve, &LevelPoint::meanLevel, {"levels", kLevelsSettings, "using 1:2 with lines lw 2", {}}),
          LevelCurvePlot(curve, &LevelPoint::shareAtSecond,
                         {"level3", kSecondGameSettings, "using 1:2 with steps lw 2", {}})};
}

void WritePlotData(const std::string& dir, const Plot& plot) {
  std::ofstream out(std::filesystem::path(dir) / (plot.name + ".dat"));
  // Each row already ends its line, so the two newlines added between blocks leave exactly two
  // blank lines.
  for (size_t i = 0; i < plot.series.size(); ++i) out << (i > 0 ? "\n\n" : "") << plot.series[i].rows;
}

std::string PlotScript(const Plot& plot, const std::string& terminal, const std::string& image) {
  std::ostringstream script;
  script << terminal << "\nset output '" << image << "'\n" << plot.settings << "plot ";
  // Data and image are named without a directory, so the script works only when gnuplot runs in
  // the directory that holds the data file. The settings end with a newline, which puts the plot
  // command on a line of its own.
  for (size_t i = 0; i < plot.series.size(); ++i)
    script << (i > 0 ? ", \\\n     " : "") << '\'' << plot.name << ".dat' index " << i << ' ' << plot.style << ' '
           << plot.series[i].look;
  script << '\n';
  return script.str();
}

std::vector<std::string> DrawPlots(const std::string& dir, const std::vector<PlayerResult>& results, int parallel) {
  const std::pair<const char*, const char*> terminals[] = {
      {"png", "set terminal pngcairo size 1200,800 font 'DejaVu Sans,12'"},
      {"svg", "set terminal svg size 1200,800 dynamic font 'DejaVu Sans,12'"}};
  std::vector<GnuplotJob> jobs;
  for (const Plot& plot : Plots(results)) {
    // The data file is complete and closed when this returns, before any gnuplot process starts to
    // read it.
    WritePlotData(dir, plot);
    for (const auto& [extension, terminal] : terminals) {
      const std::string image = plot.name + "." + extension;
      jobs.push_back({image, PlotScript(plot, terminal, image)});
    }
  }
  return RunGnuplot(dir, jobs, parallel);
}

}  // namespace pelloran::sim
