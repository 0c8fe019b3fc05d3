#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "sim/Results.h"
#include "sim/SimConfig.h"

namespace pelloran::sim {

// Which player of the run an index names: games one after the other, each game's players in order.
struct Assignment {
  int game;
  int player;
};
Assignment PlayerAt(const SimConfig& config, int index);

// The run's players, handed out one at a time to whichever process asks first, so that no worker sits idle
// while another still has players to play. It lives in memory that the worker processes share.
class PlayerQueue {
 public:
  explicit PlayerQueue(int players);
  ~PlayerQueue();
  PlayerQueue(const PlayerQueue&) = delete;
  PlayerQueue& operator=(const PlayerQueue&) = delete;
  // The index of a player nobody has taken yet, or nothing when all are taken.
  std::optional<int> Take();

 private:
  int players_;
  std::atomic<int>* next_;
};

// Plays players in this process, each one the queue hands out, until it is empty.
std::vector<PlayerResult> PlayFromQueue(const SimConfig& config, PlayerQueue& queue,
                                        const std::function<void(int64_t)>& onSpins = {});

// Plays every player of the run in this process.
std::vector<PlayerResult> PlayInProcess(const SimConfig& config);

// Plays every player of the run in config.workers processes (one process keeps one game's
// class-wide state at a time) and merges their results; progress hears of spins tried so far.
// Throws std::runtime_error when a worker fails.
std::vector<PlayerResult> PlayAll(const SimConfig& config, const std::function<void(int64_t)>& progress = {});

}  // namespace pelloran::sim
