#pragma once
#include <string>
#include <vector>

#include "sim/Results.h"

namespace pelloran::sim {

// level_curve.csv: each game's mean level after each minute, over the players still playing.
void WriteLevelCurve(const std::string& dir, const std::vector<PlayerResult>& results);

// The gnuplot scripts of the three plots (return per game, balance of a sample of players,
// level curve), each drawn as PNG and as SVG from the CSV files in dir.
std::vector<std::pair<std::string, std::string>> PlotScripts();

// Draws the plots with gnuplot in dir; false with the reason when gnuplot is missing or fails.
bool DrawPlots(const std::string& dir, std::string& why);

}  // namespace pelloran::sim
