#pragma once
#include <sqlite3.h>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace pelloran {

// Copies the write-ahead log back into the store file from a second connection on its own
// thread, so that no write of the game ever waits for a checkpoint. The writer runs with
// automatic checkpoints off; its commits wake this thread each time the log has grown by
// kLogFramesPerCheckpoint frames.
class Checkpointer {
 public:
  struct Report {
    int code;  // of the PASSIVE checkpoint
    std::string message;
    int logFrames;
    int checkpointedFrames;
  };
  using Reporter = std::function<void(const Report&)>;

  static constexpr int kLogFramesPerCheckpoint = 1000;

  // Opens the second connection and watches the writer's commits; nullptr when it cannot be opened.
  // Each checkpoint is reported from the checkpoint thread.
  static std::unique_ptr<Checkpointer> Start(const std::filesystem::path& file, sqlite3* writer, Reporter report);
  // Stops watching the writer and ends the thread; a checkpoint under way finishes first.
  ~Checkpointer();
  Checkpointer(const Checkpointer&) = delete;
  Checkpointer& operator=(const Checkpointer&) = delete;

 private:
  Checkpointer(sqlite3* connection, sqlite3* writer, Reporter report);
  static int OnCommit(void* self, sqlite3* writer, const char* database, int logFrames);
  void Run();

  sqlite3* connection_;
  sqlite3* writer_;
  Reporter report_;
  int logFramesAtRequest_ = 0;  // the writer's thread only
  std::mutex mutex_;
  std::condition_variable wake_;
  bool due_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace pelloran
