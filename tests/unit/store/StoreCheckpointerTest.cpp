/*
 * Runs a Checkpointer against a real SQLite connection that commits until its write-ahead log is
 * long enough to be checkpointed. The report arrives on another thread, which stores it under a
 * mutex and wakes the waiting test. Each checkpointer is a local or temporary of its test, so it
 * is gone before TearDown closes the connection it watches.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "platform/store/Checkpointer.h"
#include "unit/store/StoreFixture.h"

namespace pelloran::testing {
namespace {

// A writer like the store's: write-ahead log, no automatic checkpoints, one commit per row.
class StoreCheckpointerTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &writer_), SQLITE_OK);
    // With automatic checkpoints off, the log keeps growing and a checkpoint can only come from
    // the Checkpointer.
    Exec(
        "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
        "CREATE TABLE rows(n INTEGER)");
  }
  void TearDown() override {
    sqlite3_close(writer_);
    StoreFixture::TearDown();
  }

  void Exec(const char* sql) { ASSERT_EQ(sqlite3_exec(writer_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
  void Commit(int count) {
    for (int i = 0; i < count; ++i) Exec("INSERT INTO rows VALUES(1)");
  }

  std::unique_ptr<Checkpointer> StartCheckpointer() {
    return Checkpointer::Start(StorePath(), writer_, [this](const Checkpointer::Report& report) {
      std::lock_guard lock(mutex_);
      reports_.push_back(report);
      reported_.notify_all();
    });
  }

  // Waits for the checkpoint thread, not for a fixed time: the bound only keeps a broken build from hanging.
  bool WaitForReport() {
    std::unique_lock lock(mutex_);
    // The predicate is tested before the first wait, so a report that arrived earlier is not
    // missed.
    return reported_.wait_for(lock, std::chrono::seconds(30), [this] { return !reports_.empty(); });
  }

  sqlite3* writer_ = nullptr;
  std::mutex mutex_;
  std::condition_variable reported_;
  std::vector<Checkpointer::Report> reports_;
};

TEST_F(StoreCheckpointerTest, ALongLogIsCheckpointedFromTheOtherConnection) {
  auto checkpointer = StartCheckpointer();
  ASSERT_NE(checkpointer, nullptr);
  // Each commit adds at least one frame to the log, so this many commits surely pass the
  // threshold.
  Commit(Checkpointer::kLogFramesPerCheckpoint + 50);
  ASSERT_TRUE(WaitForReport());
  // Declared after the checkpointer and so released before it is destroyed; a callback waiting for
  // the mutex can then finish.
  std::lock_guard lock(mutex_);
  EXPECT_EQ(reports_[0].code, SQLITE_OK) << reports_[0].message;
  EXPECT_GE(reports_[0].logFrames, Checkpointer::kLogFramesPerCheckpoint);
  EXPECT_GT(reports_[0].checkpointedFrames, 0);
}

TEST_F(StoreCheckpointerTest, OnceStoppedItNoLongerWatchesTheWriter) {
  StartCheckpointer().reset();
  // As many commits as bring a report in the test above.
  Commit(Checkpointer::kLogFramesPerCheckpoint + 50);
  std::lock_guard lock(mutex_);
  EXPECT_TRUE(reports_.empty());
}

TEST_F(StoreCheckpointerTest, WithoutAFileThereIsNoCheckpointer) {
  // The writer is open and usable, so the null result comes from the missing path.
  EXPECT_EQ(Checkpointer::Start(directory_ / "missing.db", writer_, [](const Checkpointer::Report&) {}), nullptr);
}

}  // namespace
}  // namespace pelloran::testing
