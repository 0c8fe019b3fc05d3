#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "sim/Results.h"
#include "sim/SimConfig.h"

namespace pelloran::sim {

// The players a shard plays: every workers-th one of the run, games one after the other.
struct Assignment {
  int game;
  int player;
};
std::vector<Assignment> ShardPlayers(const SimConfig& config, int shard, int workers);

// Plays one shard's players in this process.
std::vector<PlayerResult> PlayShard(const SimConfig& config, int shard, int workers,
                                    const std::function<void(int64_t)>& onSpins = {});

// Plays every player of the run in config.workers processes (one process keeps one game's
// class-wide state at a time) and merges their results; progress hears of spins tried so far.
// Throws std::runtime_error when a worker fails.
std::vector<PlayerResult> PlayAll(const SimConfig& config, const std::function<void(int64_t)>& progress = {});

}  // namespace pelloran::sim
