#include "platform/store/StoreWriter.h"

#include <algorithm>
#include <iterator>
#include <utility>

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
  bool wake = false;
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(set));
    wake = std::exchange(asleep_, false);
  }
  if (wake) wake_.notify_one();
}

bool StoreWriter::asleep() {
  std::lock_guard lock(mutex_);
  return asleep_ && deadlineless_;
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
      WaitForWork(lock);
      flushWanted_ = false;
      stopping = stopping_;
      taken.swap(incoming_);                // the game's thread waits for no more than this swap
      incoming_.reserve(taken.capacity());  // and finds room for its next records without allocating
      serving = flushesAsked_;
    }
    quietPolls_ = taken.empty() ? quietPolls_ + 1 : 0;
    std::move(taken.begin(), taken.end(), std::back_inserter(batch_));
    SaveBatch();
    CheckpointWhenDue();
    {
      std::lock_guard lock(mutex_);
      flushesServed_ = serving;
      savedAll_ = batch_.empty();
    }
    tried_.notify_all();
    if (stopping) return;
  }
}

void StoreWriter::WaitForWork(std::unique_lock<std::mutex>& lock) {
  const auto asked = [this] { return stopping_ || flushWanted_; };
  // A failing batch is retried at its own pace, however many records come meanwhile.
  if (!saving()) {
    wake_.wait_for(lock, kRetryInterval, asked);
    return;
  }
  if (quietPolls_ < kQuietPolls) {
    wake_.wait_for(lock, kPollInterval, asked);
    return;
  }
  const auto woken = [&] { return asked() || !incoming_.empty(); };
  const auto deadline = OwnDeadline();
  asleep_ = true;
  deadlineless_ = !deadline;
  if (deadline)
    wake_.wait_until(lock, *deadline, woken);
  else
    wake_.wait(lock, woken);
  asleep_ = false;
}

// When the writer must wake up by itself: to checkpoint what it has saved (a checkpoint that failed is
// tried again at the pace of the polls), or to fold in a log that it could not fold in at the start.
std::optional<std::chrono::steady_clock::time_point> StoreWriter::OwnDeadline() const {
  const auto now = std::chrono::steady_clock::now();
  if (!foldedIn_) return now + kRetryInterval;
  if (applied_.load(std::memory_order_relaxed) > checkpointed_)
    return std::max(lastCheckpoint_ + kCheckpointAge, now + kPollInterval);
  return std::nullopt;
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
