#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelloran::sim {

// How the simulated player taps: the spin button, or the next closed box in board order.
enum class Policy { SpinButton, NextBox };

// One run of the simulator, as the command line gives it.
struct SimConfig {
  std::vector<int> games;    // 1 to 7
  int players = 64;          // per game
  int64_t spins = 20000;     // paid spins a player tries, unless minutes are given
  double minutes = 0;        // virtual minutes per player; 0 means count spins
  double spinSeconds = 1.0;  // virtual time from one spin to the next
  int framesPerSpin = 1;     // engine frames that share that time
  Policy policy = Policy::SpinButton;
  uint64_t seed = 1;
  std::optional<int> coins;  // the starting balance; a fresh player's when not given
  int workers = 0;           // processes; 0 means one per core
  std::string outDir = "sim-out";
  std::string contentDir;  // the game's content/
  bool plots = true;

  // Spins a player tries: the count, or as many as the minutes hold.
  int64_t SpinsPerPlayer() const;
};

// The options, or the text to show the user when they do not parse ("--help" gives the usage).
struct ParsedArgs {
  std::optional<SimConfig> config;
  std::string message;
};
ParsedArgs ParseArgs(const std::vector<std::string>& args);

// A stable seed of its own for each player of each game, whatever process plays it.
uint64_t PlayerSeed(uint64_t runSeed, int game, int player);

}  // namespace pelloran::sim
