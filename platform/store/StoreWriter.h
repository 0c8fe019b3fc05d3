#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/Journal.h"
#include "platform/store/PrefChange.h"
#include "platform/store/StoreDatabase.h"

namespace pelloran {

// The thread that owns the store file: it takes the commits that the game has journaled, applies
// them to SQLite in batches, and checkpoints and truncates SQLite's log. A batch that fails (no
// space, an I/O error) is kept and tried again, before anything newer, until it lands. The game's
// thread only hands records over (a lock held for a swap) and never waits for the disk.
//
// While records keep coming the writer looks for them every kPollInterval, so that they are batched
// and the game's thread has no one to wake. After kQuietPolls looks that found nothing it sleeps
// until a record, a flush or the end of the run wakes it, or until its next checkpoint is due: an
// idle game costs the writer no wake-ups, and only the first record after a quiet spell costs the
// game's thread a call into the kernel.
class StoreWriter {
 public:
  // A change of health, reported from the writer thread: false when saving has started to fail
  // (with the reason), true when it works again.
  using HealthReport = std::function<void(bool saving, const std::string& problem)>;

  // Log frames after which the log is copied into the file and truncated.
  static constexpr int kCheckpointFrames = 64;
  // Journal records after which the log is checkpointed even when it is short, so that the journal
  // half holding them can be reused.
  static constexpr uint64_t kCheckpointRecords = 2000;
  // A write waits no longer than this to be synced to the disk by a checkpoint.
  static constexpr auto kCheckpointAge = std::chrono::seconds(1);
  static constexpr auto kPollInterval = std::chrono::milliseconds(2);
  static constexpr int kQuietPolls = 25;
  static constexpr auto kRetryInterval = std::chrono::milliseconds(100);

  // `applied`: the last journal record the file holds.
  StoreWriter(std::unique_ptr<StoreDatabase> database, uint64_t applied, Journal* journal, HealthReport report);
  // Saves what it can of what is pending, then ends the thread.
  ~StoreWriter();
  StoreWriter(const StoreWriter&) = delete;
  StoreWriter& operator=(const StoreWriter&) = delete;

  void Push(ChangeSet set);
  // Waits until the writer has tried everything handed over so far; true when all of it is saved.
  bool Flush();
  bool saving() const { return saving_.load(std::memory_order_acquire); }
  // The last record that SQLite holds.
  uint64_t applied() const { return applied_.load(std::memory_order_acquire); }
  // Whether the writer sleeps until it is woken, with no checkpoint or retry of its own due.
  bool asleep();

 private:
  void Run();
  void WaitForWork(std::unique_lock<std::mutex>& lock);
  std::optional<std::chrono::steady_clock::time_point> OwnDeadline() const;
  void SaveBatch();
  void CheckpointWhenDue();
  void SetHealth(bool saving);

  std::unique_ptr<StoreDatabase> database_;
  Journal* journal_;
  HealthReport report_;
  std::vector<ChangeSet> batch_;  // the writer thread's: taken over, not yet saved
  std::atomic<uint64_t> applied_;
  uint64_t checkpointed_ = 0;
  bool foldedIn_ = false;  // the log of an earlier run is in the file
  std::chrono::steady_clock::time_point lastCheckpoint_{};
  std::atomic<bool> saving_{true};
  int quietPolls_ = 0;  // looks in a row that found no record

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable tried_;
  std::vector<ChangeSet> incoming_;
  uint64_t flushesAsked_ = 0;
  uint64_t flushesServed_ = 0;  // by a try that began after they were asked
  bool savedAll_ = true;        // the last try saved everything it had
  bool flushWanted_ = false;
  bool stopping_ = false;
  bool asleep_ = false;        // waiting in WaitForWork for a record, which must wake it
  bool deadlineless_ = false;  // and with no deadline of its own
  std::thread thread_;
};

}  // namespace pelloran
