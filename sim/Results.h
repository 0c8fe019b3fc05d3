#pragma once
#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace pelloran::sim {

// One virtual minute of one player.
struct MinuteRow {
  int minute = 0;  // from 1
  int64_t spins = 0;
  int64_t spent = 0;
  int64_t returned = 0;
  int64_t balance = 0;  // at the minute's end
  int level = 0;
  bool operator==(const MinuteRow&) const = default;
};

// How often one way of winning paid, and the coins it paid.
struct Tally {
  int64_t times = 0;
  int64_t coins = 0;
  bool operator==(const Tally&) const = default;
};

// Everything one simulated player did.
struct PlayerResult {
  int game = 0;
  int player = 0;
  int64_t spins = 0;     // paid spins
  int64_t spent = 0;     // coins paid for them
  int64_t returned = 0;  // coins won
  int level = 0;
  double drySeconds = -1;             // virtual time until a spin could not be paid; -1 when never
  std::map<std::string, Tally> pays;  // each way of winning
  std::vector<MinuteRow> minutes;
  bool operator==(const PlayerResult&) const = default;
};

// One line per player and one per minute, so that shards stream their results through a file.
void WriteRecords(std::ostream& out, const std::vector<PlayerResult>& results);
// Throws std::runtime_error on a line that does not parse.
std::vector<PlayerResult> ReadRecords(std::istream& in);

// The results of every shard, in the order of game and player whatever the sharding.
std::vector<PlayerResult> Merge(std::vector<std::vector<PlayerResult>> shards);

// A game's return: coins returned per coin spent, with a 95% interval from the spread of
// player-minutes (each minute is one sample of spent and returned coins).
struct GameSummary {
  int game = 0;
  int players = 0;
  int64_t spins = 0;
  int64_t spent = 0;
  int64_t returned = 0;
  double ratio = 0;
  double low = 0;
  double high = 0;
  double meanLevel = 0;
  int ranDry = 0;
  double meanDrySeconds = -1;  // among those who ran dry
  std::map<std::string, Tally> pays;
};
std::vector<GameSummary> Summarise(const std::vector<PlayerResult>& results);

// games.csv, minutes.csv and pays.csv in dir.
void WriteCsv(const std::string& dir, const std::vector<PlayerResult>& results);

}  // namespace pelloran::sim
