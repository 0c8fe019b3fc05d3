/*
 * Kills a writing process at varying moments, round after round on the same store file, and checks
 * that no acknowledged write is lost. The child sends a record through a pipe after each
 * successful write; the parent counts them, sends the kill at the chosen count and remembers the
 * newest value per key. Once the child has been reaped, the parent opens the store itself and
 * compares.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>
#include <string>

#include "unit/store/StoreFixture.h"

namespace pelloran::testing {
namespace {

constexpr int kRounds = 50;
constexpr int kKeys = 5;
constexpr int kMostAcksBeforeKill = 1500;
constexpr int kWritesPerChild = 1'000'000;  // more than any child lives to make

struct Ack {
  int key;
  int value;
};

std::string KeyName(int key) { return "mission_PlayRounds_counter" + std::to_string(key); }

// The child writes increasing values round the keys and acknowledges each one once SetInt has returned.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int firstValue, int ackPipe) {
  PrefsStore store;
  if (!store.Open(file)) _exit(3);
  for (int i = 0; i < kWritesPerChild; ++i) {
    const Ack ack{i % kKeys, firstValue + i};
    store.SetInt(KeyName(ack.key), ack.value);
    if (store.LastWriteFailed()) _exit(4);
    // A write this small to a pipe is atomic, so the kill cannot leave half an acknowledgement for
    // the parent to read.
    if (write(ackPipe, &ack, sizeof ack) != sizeof ack) _exit(5);
  }
  _exit(0);
}

class StoreKillTest : public StoreFixture {
 protected:
  // Starts a writer, kills it after the given number of acknowledgements, and collects every
  // acknowledgement it sent, including those still in the pipe.
  void WriteAndKill(int firstValue, int killAfter) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(StorePath(), firstValue, fds[1]);
    }
    // The parent must drop its copy of the write end, or read would never report the end of the
    // pipe after the child dies.
    close(fds[1]);
    Ack ack{};
    // The loop goes on after the kill until the pipe is empty, because writes acknowledged before
    // the child died count as well.
    for (int acks = 0; read(fds[0], &ack, sizeof ack) == sizeof ack;) {
      acknowledged_[ack.key] = ack.value;
      if (++acks == killAfter) kill(child, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << status;
  }

  void ExpectEveryAcknowledgedWrite(int lastValueWritten) {
    PrefsStore store;
    ASSERT_TRUE(store.Open(StorePath()));
    for (const auto& [key, value] : acknowledged_) {
      SCOPED_TRACE(KeyName(key));
      // The stored value may be newer than the acknowledged one, as the child can die between
      // storing and acknowledging. The default of -1 makes a missing key fail.
      EXPECT_GE(store.GetInt(KeyName(key), -1), value);
      EXPECT_LE(store.GetInt(KeyName(key), -1), lastValueWritten);
    }
    EXPECT_EQ(MovedAsideFiles(), std::vector<std::string>{});
    EXPECT_TRUE(LogLinesWith({"error: "}).empty());
  }

  std::map<int, int> acknowledged_;
};

TEST_F(StoreKillTest, EveryAcknowledgedWriteSurvivesASigkillAtARandomMoment) {
  std::mt19937 random(20260314);
  std::uniform_int_distribution<int> killAfter(1, kMostAcksBeforeKill);
  // A fatal assertion in a helper leaves only that helper, so HasFailure is what stops further
  // rounds.
  for (int round = 0; round < kRounds && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // Rounds use separate, rising ranges: round 3 writes from 3,000,000 to 3,999,999. The last
    // possible value, 49,999,999, still fits an int.
    const int firstValue = round * kWritesPerChild;
    WriteAndKill(firstValue, killAfter(random));
    ExpectEveryAcknowledgedWrite(firstValue + kWritesPerChild - 1);
  }
}

}  // namespace
}  // namespace pelloran::testing
