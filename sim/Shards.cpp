/*
 * Plays a run's players in forked worker processes and gathers their results. The parent sets up a
 * shared counter, forks the workers and follows their spin counts, one pipe each, until every pipe
 * is closed. Each worker takes player indices from the counter, writes its records to a shard file
 * and exits with a status; the parent collects the statuses, then reads and merges the files. The
 * queue must exist before the first fork, or the workers would not share it. PlayInProcess runs
 * the same playing loop without forking.
 */
#include "sim/Shards.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <new>
#include <stdexcept>
#include <string>

#include "sim/Player.h"

namespace pelloran::sim {
namespace {

int PlayerCount(const SimConfig& config) { return static_cast<int>(config.games.size()) * config.players; }

std::filesystem::path ShardFile(const SimConfig& config, int shard) {
  return std::filesystem::path(config.outDir) / ("shard-" + std::to_string(shard) + ".records");
}

// In the worker: plays players from the queue, writes their records, tells the parent of spins through the pipe.
[[noreturn]] void RunWorker(const SimConfig& config, PlayerQueue& queue, int shard, int pipeOut) {
  int status = 0;
  try {
    auto results = PlayFromQueue(config, queue, [pipeOut](int64_t spins) {
      // Eight bytes fit well within what a pipe takes in one piece, so the parent does not see
      // half a count. A failed write loses a progress report but no result, as the records travel
      // by file.
      if (write(pipeOut, &spins, sizeof spins) != static_cast<ssize_t>(sizeof spins)) return;
    });
    std::ofstream out(ShardFile(config, shard));
    WriteRecords(out, results);
    // Closing first flushes the last records, so that a full disk shows in the stream's state
    // before it is tested.
    out.close();
    if (!out) status = 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "pelloran-sim: shard %d failed: %s\n", shard, e.what());
    status = 1;
  }
  close(pipeOut);
  // Leaves without running the exit handlers and static destructors copied from the parent, and
  // keeps the worker from returning into the parent's fork loop.
  _exit(status);
}

// Every shard's records, each file read on a thread of its own: the whole run waits for this after its last worker.
std::vector<std::vector<PlayerResult>> ReadShards(const SimConfig& config, int count) {
  std::vector<std::future<std::vector<PlayerResult>>> reading;
  for (int shard = 0; shard < count; ++shard)
    reading.push_back(std::async(std::launch::async, [file = ShardFile(config, shard)] {
      std::ifstream in(file);
      return ReadRecords(in);
    }));
  std::vector<std::vector<PlayerResult>> shards;
  // Taking the futures in order keeps the shards in order, and rethrows here what a reading thread
  // threw.
  for (auto& shard : reading) shards.push_back(shard.get());
  return shards;
}

struct Worker {
  pid_t pid;
  int pipeIn;
};

// Reads progress until every worker has closed its pipe.
void FollowProgress(std::vector<Worker>& workers, const std::function<void(int64_t)>& progress) {
  std::vector<pollfd> open;
  for (const Worker& w : workers) open.push_back({w.pipeIn, POLLIN, 0});
  while (!open.empty()) {
    if (poll(open.data(), open.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("waiting for the workers failed");
    }
    // The index moves on only when the entry stays: after an erase the next pipe already sits at
    // i.
    for (size_t i = 0; i < open.size();) {
      int64_t spins = 0;
      if (open[i].revents == 0) {
        ++i;
      } else if (read(open[i].fd, &spins, sizeof spins) == static_cast<ssize_t>(sizeof spins)) {
        if (progress) progress(spins);
        ++i;
      } else {
        // A read of 0 bytes means the worker's end is closed and all its counts are read, as a
        // pipe gives up its buffered data before reporting the end.
        close(open[i].fd);
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
}

}  // namespace

Assignment PlayerAt(const SimConfig& config, int index) {
  // With games 2 and 5 and 64 players each, index 70 gives 70 / 64 = 1, so game 5, and 70 % 64 =
  // 6, so player 6. An index past the last game makes at() throw.
  return {config.games.at(static_cast<size_t>(index / config.players)), index % config.players};
}

// The workers share the counter through memory, which only a lock-free atomic can do.
static_assert(std::atomic<int>::is_always_lock_free);

PlayerQueue::PlayerQueue(int players) : players_(players) {
  // The mapping must be MAP_SHARED: with a private one each worker would count on its own copy
  // after the fork and play every player.
  void* shared = mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) throw std::runtime_error("no memory for the workers to share");
  next_ = new (shared) std::atomic<int>(0);
}

PlayerQueue::~PlayerQueue() { munmap(next_, sizeof(std::atomic<int>)); }

std::optional<int> PlayerQueue::Take() {
  // The atomic add gives each index to one caller. The counter runs past the end by one for each
  // call that finds nothing: 3 players and 2 workers leave it at 5.
  const int index = next_->fetch_add(1);
  return index < players_ ? std::optional(index) : std::nullopt;
}

std::vector<PlayerResult> PlayFromQueue(const SimConfig& config, PlayerQueue& queue,
                                        const std::function<void(int64_t)>& onSpins) {
  std::vector<PlayerResult> results;
  while (const auto index = queue.Take()) {
    const Assignment a = PlayerAt(config, *index);
    results.push_back(PlayPlayer(config, a.game, a.player, onSpins));
  }
  return results;
}

std::vector<PlayerResult> PlayInProcess(const SimConfig& config) {
  PlayerQueue queue(PlayerCount(config));
  return PlayFromQueue(config, queue);
}

std::vector<PlayerResult> PlayAll(const SimConfig& config, const std::function<void(int64_t)>& progress) {
  std::filesystem::create_directories(config.outDir);
  const int total = PlayerCount(config);
  const int count = std::max(1, std::min(config.workers, total));
  PlayerQueue queue(total);
  // A fork copies unwritten stdio buffers, so text still waiting here could be printed again by a
  // worker.
  std::fflush(nullptr);
  std::vector<Worker> workers;
  for (int shard = 0; shard < count; ++shard) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe for a worker");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("no worker process could be started");
    if (pid == 0) {
      close(fds[0]);
      for (const Worker& w : workers) close(w.pipeIn);
      RunWorker(config, queue, shard, fds[1]);
    }
    // While the parent held this end open, the pipe would not report its end and FollowProgress
    // would wait forever. Closing it before the next fork also keeps later workers from inheriting
    // it.
    close(fds[1]);
    workers.push_back({pid, fds[0]});
  }
  // Comes before waitpid, because a worker blocked on a full pipe could not exit.
  FollowProgress(workers, progress);
  bool failed = false;
  for (const Worker& w : workers) {
    int status = 0;
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal counts as failure too, and the loop goes on so that every worker is
    // reaped.
    failed |= !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  auto shards = failed ? std::vector<std::vector<PlayerResult>>() : ReadShards(config, count);
  // The shard files go whether or not the run succeeded, so this stands before the throw.
  for (int shard = 0; shard < count; ++shard) std::filesystem::remove(ShardFile(config, shard));
  if (failed) throw std::runtime_error("a worker failed; no results were merged");
  return Merge(std::move(shards));
}

}  // namespace pelloran::sim
