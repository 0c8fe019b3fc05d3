/*
 * Writes the level curve table and has gnuplot draw four charts from CSV files that sit in one
 * directory. WriteLevelCurve makes level_curve.csv, which the levels and level3 scripts read; the
 * returns script reads games.csv and balance reads minutes.csv, so these files must be in dir
 * before DrawPlots runs. DrawPlots looks for gnuplot on PATH, then writes, runs and removes one
 * script for each pair of plot and image format. It stops at the first failure and leaves the
 * reason in why.
 */
#include "sim/Plots.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>

namespace pelloran::sim {
namespace {

// Each script draws once; the terminal lines are put in front of it for PNG and for SVG.
const char* const kReturns = R"(set datafile separator ','
set title 'Coins returned per coin spent, with 95% interval'
set xlabel 'game'
set ylabel 'return'
set key off
set grid ytics
set xtics 1
set xrange [0.5:7.5]
set yrange [0.8:1.1]
# The band that a tuned game should return.
set object 1 rect from graph 0, first 0.88 to graph 1, first 0.97 fc rgb '#d8f0d0' fs solid 0.6 noborder behind
plot 'games.csv' every ::1 using 1:6:7:8 with yerrorbars lc rgb '#c05020' pt 7 ps 1.5 lw 2
)";

// Rows of another game or player become 1/0, which gnuplot treats as undefined and leaves out, so
// each pass of the two loops draws one player's line. Only player 0 gets a title, which keeps the
// legend to one entry per game. Column 8 is the balance, so the column order of minutes.csv must
// not shift.
const char* const kBalance = R"(set datafile separator ','
set title 'Balance of the first three players of each game'
set xlabel 'minute'
set ylabel 'coins'
set key outside right
set grid
plot for [g=1:7] for [p=0:2] 'minutes.csv' every ::1 using 3:(($1==g && $2==p) ? $8 : 1/0) \
     with lines lc g title (p==0 ? sprintf('game %d', g) : '')
)";

// Column 3 is mean_level in the table that WriteLevelCurve writes.
const char* const kLevels = R"(set datafile separator ','
set title 'Mean level reached'
set xlabel 'minute'
set ylabel 'level'
set key left top
set grid
plot for [g=1:7] 'level_curve.csv' every ::1 using 2:(($1==g) ? $3 : 1/0) with lines lw 2 lc g title sprintf('game %d', g)
)";

// Column 5 is share_at_level3. Steps suit it because the share is a running count that changes
// only from one minute to the next.
const char* const kSecondGame = R"(set datafile separator ','
set title 'Players at level 3 (the second game) or above'
set xlabel 'minute'
set ylabel 'share of all players'
set key right bottom
set grid
set yrange [0:1.05]
plot for [g=1:7] 'level_curve.csv' every ::1 using 2:(($1==g) ? $5 : 1/0) with steps lw 2 lc g title sprintf('game %d', g)
)";

// Tests each PATH directory for a gnuplot that may be executed. An unset PATH is read as an empty
// one, and empty entries are skipped.
bool HasGnuplot() {
  const char* path = std::getenv("PATH");
  std::istringstream dirs(path ? path : "");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && access((std::filesystem::path(dir) / "gnuplot").c_str(), X_OK) == 0) return true;
  return false;
}

// Runs gnuplot on a script inside dir; file names in the scripts are relative to it.
bool RunGnuplot(const std::string& dir, const std::string& script) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The directory change takes place in the child only, so this process keeps its own working
  // directory.
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  // The argument array takes pointers to writable characters, so both strings are copied into
  // locals that live until the spawn is over.
  std::string program = "gnuplot";
  std::string scriptName = script;
  char* argv[] = {program.data(), scriptName.data(), nullptr};
  pid_t pid = 0;
  // The call returns an error number directly, with 0 for success.
  const int spawned = posix_spawnp(&pid, "gnuplot", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return false;
  // An end by signal counts as a failure, as does a nonzero exit code.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

void WriteLevelCurve(const std::string& dir, const std::vector<PlayerResult>& results) {
  // Keyed by game and minute, with the sum of levels and the number of players who have a row for
  // that minute. The map's order, minutes rising within a game, is what the running count below
  // relies on.
  std::map<std::pair<int, int>, std::pair<double, int>> sums;
  // How many players of each game reached the second game's level by the end of each minute.
  std::map<std::pair<int, int>, int> firstAtSecondGame;
  std::map<int, int> playersOfGame;
  for (const auto& p : results) {
    ++playersOfGame[p.game];
    // Only the first minute at the level counts, so a player enters the share once, even if a
    // later row shows a lower level.
    const auto reached = std::find_if(p.minutes.begin(), p.minutes.end(),
                                      [](const MinuteRow& m) { return m.level >= kSecondGameLevel; });
    if (reached != p.minutes.end()) ++firstAtSecondGame[{p.game, reached->minute}];
    for (const auto& m : p.minutes) {
      auto& [levels, players] = sums[{p.game, m.minute}];
      levels += m.level;
      ++players;
    }
  }
  std::ofstream out(std::filesystem::path(dir) / "level_curve.csv");
  out << "game,minute,mean_level,players,share_at_level3\n" << std::fixed << std::setprecision(3);
  std::map<int, int> reachedSoFar;
  for (const auto& [key, sum] : sums) {
    const auto& [game, minute] = key;
    // A minute in which nobody arrived adds 0. With 4 players, two arriving in minute 3 and one in
    // minute 5, the share is 0.5 for minutes 3 and 4 and 0.75 from minute 5.
    reachedSoFar[game] += firstAtSecondGame[key];
    // The mean divides by the players with a row for this minute, the share by all players of the
    // game, so those whose rows ended earlier still count in the share.
    out << game << ',' << minute << ',' << sum.first / sum.second << ',' << sum.second << ','
        << static_cast<double>(reachedSoFar[game]) / playersOfGame[game] << '\n';
  }
}

std::vector<std::pair<std::string, std::string>> PlotScripts() {
  return {{"returns", kReturns}, {"balance", kBalance}, {"levels", kLevels}, {"level3", kSecondGame}};
}

bool DrawPlots(const std::string& dir, std::string& why) {
  if (!HasGnuplot()) {
    why = "gnuplot is not installed (Debian package gnuplot-nox)";
    return false;
  }
  const std::pair<const char*, const char*> terminals[] = {
      {"png", "set terminal pngcairo size 1200,800 font 'DejaVu Sans,12'"},
      {"svg", "set terminal svg size 1200,800 dynamic font 'DejaVu Sans,12'"}};
  for (const auto& [name, body] : PlotScripts()) {
    for (const auto& [extension, terminal] : terminals) {
      const std::string script = name + "." + extension + ".gp";
      // The unnamed stream closes at the end of this statement, so the script is complete on disk
      // before gnuplot opens it.
      std::ofstream(std::filesystem::path(dir) / script)
          << terminal << "\nset output '" << name << "." << extension << "'\n"
          << body;
      // Returning here leaves the failed script in dir, where the path in why points to it.
      if (!RunGnuplot(dir, script)) {
        why = "gnuplot failed on " + (std::filesystem::path(dir) / script).string();
        return false;
      }
      std::filesystem::remove(std::filesystem::path(dir) / script);
    }
  }
  return true;
}

}  // namespace pelloran::sim
