/*
 * Carries player results through a text format, puts them in a fixed order and condenses them into
 * CSV tables. WriteRecords and ReadRecords are a pair that must agree on the order of fields.
 * WriteCsv calls Summarise for games.csv and pays.csv, and takes minutes.csv straight from the
 * players' rows. Summarise groups players by game and leaves the return and its interval to
 * RatioInterval.
 */
#include "sim/Results.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace pelloran::sim {
namespace {

constexpr double kZ95 = 1.959964;

// Reads the fields in the order WriteRecords puts them; the count tells how many triples of name,
// times and coins follow. Names are read up to the next space, so a pay name must not contain one.
// Parse errors stay in the stream's state for ReadRecords to check.
void ReadPlayer(std::istringstream& line, PlayerResult& p) {
  size_t payCount = 0;
  line >> p.game >> p.player >> p.spins >> p.spent >> p.returned >> p.level >> p.drySeconds >> payCount;
  for (size_t i = 0; i < payCount; ++i) {
    std::string name;
    Tally tally;
    line >> name >> tally.times >> tally.coins;
    p.pays[name] = tally;
  }
}

void ReadMinute(std::istringstream& line, MinuteRow& m) {
  line >> m.minute >> m.spins >> m.spent >> m.returned >> m.balance >> m.level;
}

// The ratio of two sums with the delta-method interval over samples (s_i, r_i).
void RatioInterval(const std::vector<std::pair<double, double>>& samples, GameSummary& g) {
  // The ratio is total returned over total spent, so minutes with more spending weigh more than in
  // a mean of per-minute ratios.
  double spent = 0, returned = 0;
  for (const auto& [s, r] : samples) spent += s, returned += r;
  g.ratio = spent > 0 ? returned / spent : 0;
  const auto n = static_cast<double>(samples.size());
  // One sample shows no spread, so the interval shrinks to the ratio itself. The test also keeps n
  // - 1 and the mean spent below from being zero as divisors.
  if (n < 2 || spent <= 0) {
    g.low = g.high = g.ratio;
    return;
  }
  double squares = 0;
  for (const auto& [s, r] : samples) squares += (r - g.ratio * s) * (r - g.ratio * s);
  const double meanSpent = spent / n;
  // For samples (10, 8) and (10, 10) the ratio is 0.9, the deviations are -1 and 1, and the
  // squares add up to 2. The root of 2 / (2 * 1) is 1, divided by a mean spent of 10 and scaled by
  // kZ95 that is 0.196, so the interval runs from 0.704 to 1.096.
  const double halfWidth = kZ95 * std::sqrt(squares / (n * (n - 1))) / meanSpent;
  g.low = g.ratio - halfWidth;
  g.high = g.ratio + halfWidth;
}

}  // namespace

void WriteRecords(std::ostream& out, const std::vector<PlayerResult>& results) {
  // 17 significant digits bring a double such as drySeconds back unchanged when it is read.
  out << std::setprecision(17);
  for (const auto& p : results) {
    out << "player " << p.game << ' ' << p.player << ' ' << p.spins << ' ' << p.spent << ' ' << p.returned << ' '
        << p.level << ' ' << p.drySeconds << ' ' << p.pays.size();
    for (const auto& [name, tally] : p.pays) out << ' ' << name << ' ' << tally.times << ' ' << tally.coins;
    out << '\n';
    for (const auto& m : p.minutes)
      out << "minute " << m.minute << ' ' << m.spins << ' ' << m.spent << ' ' << m.returned << ' ' << m.balance << ' '
          << m.level << '\n';
  }
}

std::vector<PlayerResult> ReadRecords(std::istream& in) {
  std::vector<PlayerResult> results;
  std::string text;
  while (std::getline(in, text)) {
    std::istringstream line(text);
    std::string kind;
    line >> kind;
    if (kind == "player") {
      ReadPlayer(line, results.emplace_back());
    } else if (kind == "minute" && !results.empty()) {
      // A minute belongs to the player line before it, so the order of lines matters, and a minute
      // ahead of any player is refused.
      ReadMinute(line, results.back().minutes.emplace_back());
    } else {
      throw std::runtime_error("a shard's results hold a line that is not a record: \"" + text + "\"");
    }
    // Reaching the end of the line on the last field does not set fail; a missing or malformed
    // field does.
    if (line.fail()) throw std::runtime_error("a shard's record does not parse: \"" + text + "\"");
  }
  return results;
}

// Moves the players out of the shards, then sorts by game and player. As each pair occurs once in
// a run, the order does not depend on how the players were split.
std::vector<PlayerResult> Merge(std::vector<std::vector<PlayerResult>> shards) {
  std::vector<PlayerResult> all;
  for (auto& shard : shards) std::move(shard.begin(), shard.end(), std::back_inserter(all));
  std::sort(all.begin(), all.end(),
            [](const auto& a, const auto& b) { return std::pair(a.game, a.player) < std::pair(b.game, b.player); });
  return all;
}

std::vector<GameSummary> Summarise(const std::vector<PlayerResult>& results) {
  // Holds pointers into results, which stays unchanged while they are in use; the map makes the
  // summaries come out by rising game number.
  std::map<int, std::vector<const PlayerResult*>> byGame;
  for (const auto& p : results) byGame[p.game].push_back(&p);
  std::vector<GameSummary> summaries;
  for (const auto& [game, players] : byGame) {
    GameSummary g;
    g.game = game;
    g.players = static_cast<int>(players.size());
    std::vector<std::pair<double, double>> samples;
    double levels = 0, dry = 0;
    for (const PlayerResult* p : players) {
      g.spins += p->spins, g.spent += p->spent, g.returned += p->returned;
      levels += p->level;
      // The comma joins both updates under the condition, so the -1 of a player who never ran dry
      // enters neither the count nor the sum.
      if (p->drySeconds >= 0) ++g.ranDry, dry += p->drySeconds;
      for (const auto& [name, tally] : p->pays) g.pays[name].times += tally.times, g.pays[name].coins += tally.coins;
      // The ratio rests on these minute rows, not on g.spent and g.returned. A minute without
      // spending is no sample, so coins returned in it do not enter the ratio.
      for (const auto& m : p->minutes)
        if (m.spent > 0) samples.emplace_back(static_cast<double>(m.spent), static_cast<double>(m.returned));
    }
    RatioInterval(samples, g);
    g.meanLevel = levels / g.players;
    // Stays at -1 when nobody ran dry, which also avoids a division by zero.
    g.meanDrySeconds = g.ranDry > 0 ? dry / g.ranDry : -1;
    summaries.push_back(g);
  }
  return summaries;
}

void WriteCsv(const std::string& dir, const std::vector<PlayerResult>& results) {
  std::filesystem::create_directories(dir);
  const auto summaries = Summarise(results);
  std::ofstream games(std::filesystem::path(dir) / "games.csv");
  // The returns plot picks columns 6, 7 and 8 by position, so a new column belongs after them or
  // the script must change too.
  games << "game,players,spins,coins_spent,coins_returned,return_ratio,ratio_low95,ratio_high95,mean_level,"
           "players_ran_dry,mean_seconds_to_dry\n"
        << std::fixed;
  for (const auto& g : summaries)
    games << g.game << ',' << g.players << ',' << g.spins << ',' << g.spent << ',' << g.returned << ','
          << std::setprecision(4) << g.ratio << ',' << g.low << ',' << g.high << ',' << std::setprecision(2)
          << g.meanLevel << ',' << g.ranDry << ',' << std::setprecision(1) << g.meanDrySeconds << '\n';

  std::ofstream pays(std::filesystem::path(dir) / "pays.csv");
  pays << "game,what_paid,times,per_1000_spins,coins,return_part\n" << std::fixed;
  // Gives 0 instead of dividing by zero when there were no spins or no spending. For example, 5
  // pays in 2000 spins at scale 1000 give 2.5.
  const auto per = [](int64_t part, int64_t whole, double scale) {
    return whole > 0 ? scale * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
  };
  for (const auto& g : summaries)
    for (const auto& [name, tally] : g.pays)
      pays << g.game << ',' << name << ',' << tally.times << ',' << std::setprecision(3)
           << per(tally.times, g.spins, 1000.0) << ',' << tally.coins << ',' << std::setprecision(4)
           << per(tally.coins, g.spent, 1.0) << '\n';

  std::ofstream minutes(std::filesystem::path(dir) / "minutes.csv");
  minutes << "game,player,minute,spins,coins_spent,coins_returned,return_ratio,balance,level\n"
          << std::fixed << std::setprecision(4);
  // Rows of one player stay together in minute order, which lets the balance plot join them into
  // one line.
  for (const auto& p : results)
    for (const auto& m : p.minutes)
      minutes << p.game << ',' << p.player << ',' << m.minute << ',' << m.spins << ',' << m.spent << ',' << m.returned
              << ',' << (m.spent > 0 ? static_cast<double>(m.returned) / static_cast<double>(m.spent) : 0.0) << ','
              << m.balance << ',' << m.level << '\n';
}

}  // namespace pelloran::sim
