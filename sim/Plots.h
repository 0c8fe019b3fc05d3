#pragma once
#include <string>
#include <vector>

#include "sim/Results.h"

namespace pelloran::sim {

// The level that opens the second game.
constexpr int kSecondGameLevel = 3;

// One game's minute of the level curve.
struct LevelPoint {
  int game = 0;
  int minute = 0;
  double meanLevel = 0;      // over the players still playing
  int players = 0;           // still playing
  double shareAtSecond = 0;  // of all the game's players, those at the second game's level or above
};
std::vector<LevelPoint> LevelCurve(const std::vector<PlayerResult>& results);

// level_curve.csv: the level curve of every game.
void WriteLevelCurve(const std::string& dir, const std::vector<PlayerResult>& results);

// One line (or set of points) of a plot: its rows of "x y ..." and how it differs from the plot's others.
struct Series {
  std::string rows;
  std::string look;  // gnuplot's options for this line: its colour and key entry
};

// A plot drawn from a small file of its own, NAME.dat, that holds only what it shows: one block per series.
struct Plot {
  std::string name;      // NAME.dat, NAME.png, NAME.svg
  std::string settings;  // gnuplot's lines before the plot: title, axes, key
  std::string style;     // how each series is drawn from its block
  std::vector<Series> series;
};

// The return per game with its interval, the balance of the first three players of each game, the mean level
// by minute and the share of players at the second game's level by minute.
std::vector<Plot> Plots(const std::vector<PlayerResult>& results);

// NAME.dat in dir, its blocks apart by two blank lines as gnuplot's `index` counts them.
void WritePlotData(const std::string& dir, const Plot& plot);

// The script that draws the plot from NAME.dat, after the terminal's lines.
std::string PlotScript(const Plot& plot, const std::string& terminal, const std::string& image);

// Writes every plot's data and draws each as PNG and SVG in dir, at most `parallel` gnuplot processes at a
// time. Returns one line for each image that was not drawn, with its name and what gnuplot said.
std::vector<std::string> DrawPlots(const std::string& dir, const std::vector<PlayerResult>& results, int parallel);

}  // namespace pelloran::sim
