#include "platform/store/Checkpointer.h"

namespace pelloran {

std::unique_ptr<Checkpointer> Checkpointer::Start(const std::filesystem::path& file, sqlite3* writer, Reporter report) {
  sqlite3* connection = nullptr;
  // A connection learns that the file uses a write-ahead log only when it first reads it; until
  // then its checkpoints do nothing.
  if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_exec(connection, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(connection);
    return nullptr;
  }
  return std::unique_ptr<Checkpointer>(new Checkpointer(connection, writer, std::move(report)));
}

Checkpointer::Checkpointer(sqlite3* connection, sqlite3* writer, Reporter report)
    : connection_(connection), writer_(writer), report_(std::move(report)), thread_([this] { Run(); }) {
  sqlite3_wal_hook(writer_, &Checkpointer::OnCommit, this);
}

Checkpointer::~Checkpointer() {
  sqlite3_wal_hook(writer_, nullptr, nullptr);
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  sqlite3_close_v2(connection_);
}

// Runs on the writer's thread, inside its commit: only a flag is set here.
int Checkpointer::OnCommit(void* self, sqlite3*, const char*, int logFrames) {
  auto* checkpointer = static_cast<Checkpointer*>(self);
  // A log shorter than at the last request has started over after a complete checkpoint. Asking
  // only once per kLogFramesPerCheckpoint new frames keeps a burst of writes from running
  // checkpoints back to back beside it.
  if (logFrames < checkpointer->logFramesAtRequest_) checkpointer->logFramesAtRequest_ = 0;
  if (logFrames - checkpointer->logFramesAtRequest_ < kLogFramesPerCheckpoint) return SQLITE_OK;
  checkpointer->logFramesAtRequest_ = logFrames;
  {
    std::lock_guard lock(checkpointer->mutex_);
    checkpointer->due_ = true;
  }
  checkpointer->wake_.notify_one();
  return SQLITE_OK;
}

void Checkpointer::Run() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return due_ || stopping_; });
      if (stopping_) return;
      due_ = false;
    }
    Report report{};
    report.code = sqlite3_wal_checkpoint_v2(connection_, "main", SQLITE_CHECKPOINT_PASSIVE, &report.logFrames,
                                            &report.checkpointedFrames);
    report.message = sqlite3_errmsg(connection_);
    report_(report);
  }
}

}  // namespace pelloran
