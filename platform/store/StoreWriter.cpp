/*
 * Moves change sets from `incoming_` through `batch_` into the database on one background thread,
 * then checkpoints. Callers share `incoming_` and the flush counters with that thread under
 * `mutex_`, while `batch_` and the checkpoint state are the thread's own. A pass swaps, commits,
 * checkpoints and then answers flushes, so a flush returns once its records have been tried.
 */
#include "platform/store/StoreWriter.h"

#include <iterator>

namespace pelloran {

// `thread_` is declared last in the class, so Run starts when the other members are already built.
StoreWriter::StoreWriter(std::unique_ptr<StoreDatabase> database, uint64_t applied, Journal* journal,
                         HealthReport report)
    : database_(std::move(database)),
      journal_(journal),
      report_(std::move(report)),
      applied_(applied),
      checkpointed_(applied),
      thread_([this] { Run(); }) {}

StoreWriter::~StoreWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void StoreWriter::Push(ChangeSet set) {
  std::lock_guard lock(mutex_);
  incoming_.push_back(std::move(set));
}

bool StoreWriter::Flush() {
  std::unique_lock lock(mutex_);
  const uint64_t ticket = ++flushesAsked_;
  flushWanted_ = true;
  wake_.notify_one();
  tried_.wait(lock, [&] { return flushesServed_ >= ticket; });
  return savedAll_;
}

void StoreWriter::Run() {
  // A log left by an earlier run is folded in first, so that the journal's halves can be reused.
  CheckpointWhenDue();
  for (;;) {
    bool stopping = false;
    uint64_t serving = 0;
    std::vector<ChangeSet> taken;
    {
      std::unique_lock lock(mutex_);
      wake_.wait_for(lock, saving() ? std::chrono::milliseconds(kPollInterval) : kRetryInterval,
                     [this] { return stopping_ || flushWanted_; });
      flushWanted_ = false;
      stopping = stopping_;
      taken.swap(incoming_);                // the game's thread waits for no more than this swap
      incoming_.reserve(taken.capacity());  // and finds room for its next records without allocating
      // Read under the same lock as the swap: whatever was pushed before these flushes is in
      // `taken`, so this pass can answer them.
      serving = flushesAsked_;
    }
    // Appended behind a batch that failed, which keeps the order SaveBatch needs to take `back()`
    // as the newest record.
    std::move(taken.begin(), taken.end(), std::back_inserter(batch_));
    SaveBatch();
    CheckpointWhenDue();
    {
      std::lock_guard lock(mutex_);
      flushesServed_ = serving;
      savedAll_ = batch_.empty();
    }
    tried_.notify_all();
    // Tested after the work, so that records pending at shutdown still get one try.
    if (stopping) return;
  }
}

void StoreWriter::SaveBatch() {
  if (batch_.empty()) return;
  const bool saved = database_->Commit(batch_);
  SetHealth(saved);
  if (!saved) return;
  applied_.store(batch_.back().sequence, std::memory_order_release);
  batch_.clear();
}

void StoreWriter::CheckpointWhenDue() {
  const uint64_t applied = applied_.load(std::memory_order_relaxed);
  const auto now = std::chrono::steady_clock::now();
  // With 3000 checkpointed, record 5000 makes it due at once; record 3001 alone waits until a
  // second has passed since the last checkpoint.
  const bool due = !foldedIn_ || database_->logFrames() >= kCheckpointFrames ||
                   applied >= checkpointed_ + kCheckpointRecords ||
                   (applied > checkpointed_ && now - lastCheckpoint_ >= kCheckpointAge);
  // A failed checkpoint changes nothing below, so the next pass finds it due again and the journal
  // is not told.
  if (!due || !database_->Checkpoint()) return;
  foldedIn_ = true;
  lastCheckpoint_ = now;
  checkpointed_ = applied;
  if (journal_) journal_->Checkpointed(applied);
}

void StoreWriter::SetHealth(bool saving) {
  if (saving_.exchange(saving, std::memory_order_acq_rel) == saving) return;
  report_(saving, saving ? std::string() : database_->lastError());
}

}  // namespace pelloran
