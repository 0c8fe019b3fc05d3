/*
 * Tests what the store does with changes that SQLite cannot write, or that cannot be saved at all.
 * Most tests put a file size limit in force for a scope, make changes inside it, and flush once
 * the limit is gone. LastWriteFailed and Flush answer different questions here: the first stays
 * false while the journal takes the change, the second is true only when the store file has caught
 * up. The final check is usually made on a freshly opened store, so values held only in memory
 * cannot satisfy it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "unit/store/FileSizeLimit.h"
#include "unit/store/StoreFixture.h"

namespace pelloran::testing {
namespace {

using StoreWriteFailureTest = StoreFixture;

// The store's log and file cannot grow while it is in force: no commit of SQLite can land. The
// journal's blocks were reserved when it was made, so the journal still takes every change.
FileSizeLimit DiskFull() { return FileSizeLimit(0); }

TEST_F(StoreWriteFailureTest, WritesTheDiskRefusesAreRetriedInOrderUntilTheyLandAndThePlayerIsTold) {
  auto store = OpenStore();
  store->SetInt("playerCoinCount", 100);
  store->SetInt("playerLevel", 1);
  ASSERT_TRUE(store->Flush());
  {
    const auto diskFull = DiskFull();
    store->SetInt("playerCoinCount", 250);
    EXPECT_FALSE(store->LastWriteFailed());
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->notice(), PrefsStore::Notice::CannotSaveNow);
    store->BeginTransaction();
    store->SetInt("playerLevel", 2);
    store->SetInt("playerXpCount", 0);
    store->EndTransaction();
    // Deleting and then setting the same key makes the order visible: if the retry swapped the
    // two, the reopened store would have no coin count instead of 400.
    store->DeleteKey("playerCoinCount");
    store->SetInt("playerCoinCount", 400);
    EXPECT_FALSE(store->LastWriteFailed());
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->GetInt("playerCoinCount"), 400);
  }
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->notice(), PrefsStore::Notice::SavedAgain);
  // Two flushes failed, yet one error line is expected: the trouble is logged when it begins, not
  // at each retry.
  EXPECT_EQ(LogLinesWith({"error: ", "cannot save progress right now"}).size(), 1u);
  EXPECT_EQ(LogLinesWith({"saves progress again"}).size(), 1u);
  store.reset();
  std::filesystem::remove(StorePath().string() + ".writes");  // only the store file itself speaks now
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetInt("playerCoinCount"), 400);
  EXPECT_EQ(reopened->GetInt("playerLevel"), 2);
  EXPECT_TRUE(reopened->HasKey("playerXpCount"));
}

TEST_F(StoreWriteFailureTest, WritesMadeWhileTheDiskIsFullSurviveTheGameDying) {
  // The temporary store is destroyed at the end of this statement, so no connection is open across
  // the fork.
  OpenStore()->SetInt("playerSpinCount", 7);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PrefsStore store;
    if (!store.Open(StorePath())) _exit(3);
    const auto diskFull = DiskFull();
    for (int spin = 8; spin <= 500; ++spin) store.SetInt("playerSpinCount", spin);
    // The condition groups as (failed or flushed) ? 4 : 0. The child therefore exits with 0 only
    // if the last write was accepted and the flush could not reach the store file, which leaves
    // the journal as the only place for spin 500.
    _exit(store.LastWriteFailed() || store.Flush() ? 4 : 0);  // no destructor runs: as if killed
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(OpenStore()->GetInt("playerSpinCount"), 500);
  // The second open checks that the recovered value is still there after the first store has
  // replayed it and closed.
  EXPECT_EQ(OpenStore()->GetInt("playerSpinCount"), 500);
}

TEST_F(StoreWriteFailureTest, AStoreThatCannotBeWrittenAtStartUpStillGivesThePlayersValuesAndSavesLater) {
  OpenStore()->SetInt("playerCoinCount", 100);
  // Built outside the scope so that the same store lives on when the limit is lifted and can save
  // what it took in.
  auto store = std::make_unique<PrefsStore>();
  {
    const auto diskFull = DiskFull();
    EXPECT_TRUE(store->Open(StorePath()));
    EXPECT_EQ(store->GetInt("playerCoinCount"), 100);
    store->SetInt("playerCoinCount", 101);
    EXPECT_FALSE(store->LastWriteFailed());
  }
  EXPECT_TRUE(store->Flush());
  store.reset();
  EXPECT_EQ(OpenStore()->GetInt("playerCoinCount"), 101);
  EXPECT_EQ(MovedAsideFiles(), std::vector<std::string>{});
}

TEST_F(StoreWriteFailureTest, WhenTheJournalFillsUpChangesAreKeptInMemorySaidSoAndSavedOnceThereIsRoom) {
  auto store = OpenStore();
  bool refused = false;
  std::string last;
  {
    const auto diskFull = DiskFull();
    // Sixty values of 100,000 bytes make 6,000,000 bytes of changes, enough to fill the journal
    // while nothing can be moved out of it. The last value is all 'h', as 59 % 26 is 7.
    for (int i = 0; i < 60; ++i) {
      last = std::string(100000, static_cast<char>('a' + i % 26));
      store->SetString("user_name", last);
      // Remembers a refusal from any pass, since LastWriteFailed speaks only of the latest write.
      refused = refused || store->LastWriteFailed();
    }
  }
  EXPECT_TRUE(refused);
  EXPECT_EQ(LogLinesWith({"warning: ", "journal is full"}).size(), 1u);
  EXPECT_TRUE(store->Flush());
  // A small write after the flush shows that the journal has room again.
  store->SetInt("playerLevel", 3);
  EXPECT_FALSE(store->LastWriteFailed());
  store.reset();
  auto reopened = OpenStore();
  EXPECT_EQ(reopened->GetString("user_name"), last);
  EXPECT_EQ(reopened->GetInt("playerLevel"), 3);
}

TEST_F(StoreWriteFailureTest, TheLogStaysShortUnderFastWriting) {
  auto store = OpenStore();
  uintmax_t largestLog = 0;
  for (int i = 0; i < 20000; ++i) {
    store->SetInt("mission_PlayRounds_counter" + std::to_string(i % 60), i);
    ASSERT_FALSE(store->LastWriteFailed()) << i;
    // Measures after every thousandth write, at i = 999, 1999 and so on, once a flush has settled
    // the pending changes.
    if (i % 1000 != 999) continue;
    ASSERT_TRUE(store->Flush());
    std::error_code missing;
    // With an error code a missing log does not throw; the size returned then is the largest
    // possible number, so it must not enter the maximum.
    const uintmax_t size = std::filesystem::file_size(directory_ / "prefs.db-wal", missing);
    if (!missing) largestLog = std::max(largestLog, size);
  }
  EXPECT_LT(largestLog, 300u * 1024);
}

TEST_F(StoreWriteFailureTest, AFloatThatIsNotANumberIsKeptInMemoryButNotSaved) {
  auto store = OpenStore();
  store->SetFloat("SETTINGS_VOLUME_MUSIC", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(store->LastWriteFailed());
  // NaN compares unequal even to itself, so an equality check could not pass here.
  EXPECT_TRUE(std::isnan(store->GetFloat("SETTINGS_VOLUME_MUSIC")));
  EXPECT_EQ(LogLinesWith({"error: ", "\"SETTINGS_VOLUME_MUSIC\""}).size(), 1u);
  store.reset();
  EXPECT_FALSE(OpenStore()->HasKey("SETTINGS_VOLUME_MUSIC"));
}

}  // namespace
}  // namespace pelloran::testing
