#pragma once
#include <string>
#include <vector>

#include "sim/Results.h"

namespace pelloran::sim {

// The level that opens the second game.
constexpr int kSecondGameLevel = 3;

// level_curve.csv: each game's mean level after each minute, over the players still playing, and
// the share of all its players who have reached the second game's level by then.
void WriteLevelCurve(const std::string& dir, const std::vector<PlayerResult>& results);

// The gnuplot scripts of the four plots (return per game, balance of a sample of players, level
// curve, players at the second game's level), each drawn as PNG and as SVG from the CSV files in dir.
std::vector<std::pair<std::string, std::string>> PlotScripts();

// Draws the plots with gnuplot in dir; false with the reason when gnuplot is missing or fails.
bool DrawPlots(const std::string& dir, std::string& why);

}  // namespace pelloran::sim
