/*
 * Tests what the store does when its files cannot grow or a value cannot be saved. Most tests hold
 * a file size limit for a scope: the store must keep giving the newest values meanwhile, and a
 * Flush after the scope must bring them into the store file. Others let a child process die while
 * the disk is full, or fill a small file system mounted for the child alone. What the player and
 * the log are told is checked through notice and LogLinesWith.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include "unit/store/DesktopStore.h"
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
    // The limit lasts as long as this object, so it needs a name; a temporary would be gone at the
    // end of the statement.
    const auto diskFull = DiskFull();
    store->SetInt("playerCoinCount", 250);
    // The journal took the change, so the write counts as kept; Flush still fails because it needs
    // the store file itself.
    EXPECT_FALSE(store->LastWriteFailed());
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->notice(), PrefsStore::Notice::CannotSaveNow);
    store->BeginTransaction();
    store->SetInt("playerLevel", 2);
    store->SetInt("playerXpCount", 0);
    store->EndTransaction();
    // Shows the order of the retries: were the delete applied after the set below, the reopened
    // store would not have 400.
    store->DeleteKey("playerCoinCount");
    store->SetInt("playerCoinCount", 400);
    EXPECT_FALSE(store->LastWriteFailed());
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(store->GetInt("playerCoinCount"), 400);
  }
  EXPECT_TRUE(store->Flush());
  EXPECT_EQ(store->notice(), PrefsStore::Notice::SavedAgain);
  // Two flushes failed, but the trouble is logged once.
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
  // This temporary store is closed at the end of the statement, before the child opens the same
  // file.
  OpenStore()->SetInt("playerSpinCount", 7);
  WriteWhileTheDiskIsFullAndDie(StorePath(), [](PrefsStore& store) {
    for (int spin = 8; spin <= 500; ++spin) store.SetInt("playerSpinCount", spin);
  });
  EXPECT_EQ(OpenStore()->GetInt("playerSpinCount"), 500);
  // The second open shows that the value is still there after the first one has recovered it.
  EXPECT_EQ(OpenStore()->GetInt("playerSpinCount"), 500);
}

// Exit code that makes the test skip; it must differ from the codes the body returns.
constexpr int kNoFileSystemOfItsOwn = 77;

// In a child process: mounts a small file system of its own over `directory` (one that can really
// fill up), then runs `body`, whose result is the child's exit code. The parent gets the wait status.
int InOwnSmallFileSystem(const std::filesystem::path& directory, const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    // Read before unshare, because in a new user namespace the ids show as unmapped until the maps
    // are written.
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    // Mounting needs privileges: root gets by with a mount namespace, while other users also need
    // a user namespace in which they are root.
    if (unshare(CLONE_NEWNS | (uid == 0 ? 0 : CLONE_NEWUSER)) != 0) _exit(kNoFileSystemOfItsOwn);
    if (uid != 0) {
      // The kernel lets an unprivileged process write gid_map only after setgroups is denied. A
      // map line of "0 1000 1" makes user 1000 outside appear as user 0 inside.
      WriteBytes("/proc/self/setgroups", "deny");
      WriteBytes("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
      WriteBytes("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    }
    // The mount stays in this process's own view of the file systems.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("pelloran-test", directory.c_str(), "tmpfs", 0, "size=8m") != 0)
      _exit(kNoFileSystemOfItsOwn);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

// A copy that leaves out the blocks of zeros: the file keeps its size, the disk holds only the rest.
void CopySparse(const std::filesystem::path& file) {
  const std::string bytes = ReadBytes(file);
  std::filesystem::remove(file);
  std::ofstream out(file, std::ios::binary);
  constexpr size_t kBlock = 4096;
  for (size_t at = 0; at < bytes.size(); at += kBlock) {
    const std::string block = bytes.substr(at, kBlock);
    if (block.find_first_not_of('\0') == std::string::npos) continue;
    // Seeking past the skipped blocks leaves a hole that takes no space on the disk.
    out.seekp(static_cast<std::streamoff>(at));
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  out.close();
  // Zeros at the end were skipped without a write after them, so the file is still too short: with
  // data only in the first of ten blocks it has 4096 bytes until this makes it 40960.
  std::filesystem::resize_file(file, bytes.size());
}

void FillTheDisk(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  const std::string chunk(64 * 1024, 'x');
  // Flushing each chunk makes a full disk show here and end the loop, not later in the stream's
  // buffer.
  while (out.write(chunk.data(), static_cast<std::streamsize>(chunk.size())) && out.flush()) {
  }
}

TEST_F(StoreWriteFailureTest, AJournalCopiedSparseOntoAFullDiskOpensReadOnly) {
  const std::filesystem::path disk = directory_ / "disk";
  std::filesystem::create_directory(disk);
  // The body runs in the child, so it reports through its exit code: 0 is success, and 3 to 6 tell
  // which step failed.
  const int status = InOwnSmallFileSystem(disk, [&] {
    const std::filesystem::path file = disk / "prefs.db";
    {
      PrefsStore store;
      if (!store.Open(file)) return 3;
      store.SetInt("playerCoinCount", 41000);
    }
    // The copy gives up the blocks reserved for the journal and the filler then takes the free
    // space, so the holes can no longer be filled.
    CopySparse(file.string() + ".writes");
    FillTheDisk(disk / "filler");
    PrefsStore store;
    // Open must return false here, yet the saved coins must still be readable.
    if (store.Open(file)) return 4;
    if (store.notice() != PrefsStore::Notice::ReadOnly) return 5;
    return store.GetInt("playerCoinCount") == 41000 ? 0 : 6;
  });
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNoFileSystemOfItsOwn)
    GTEST_SKIP() << "no file system of its own can be mounted here";
  ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(StoreWriteFailureTest, AStoreThatCannotBeWrittenAtStartUpStillGivesThePlayersValuesAndSavesLater) {
  OpenStore()->SetInt("playerCoinCount", 100);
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
  // A store that cannot be written must not be taken for a corrupt one and moved aside.
  EXPECT_EQ(MovedAsideFiles(), std::vector<std::string>{});
}

TEST_F(StoreWriteFailureTest, WhenTheJournalFillsUpChangesAreKeptInMemorySaidSoAndSavedOnceThereIsRoom) {
  auto store = OpenStore();
  bool refused = false;
  std::string last;
  {
    const auto diskFull = DiskFull();
    // Sixty values of 100,000 bytes come to 6,000,000, meant to be more than the journal can hold.
    // The letter changes with each step, so an older value cannot pass for the last one, which is
    // all 'h' (59 % 26 = 7).
    for (int i = 0; i < 60; ++i) {
      last = std::string(100000, static_cast<char>('a' + i % 26));
      store->SetString("user_name", last);
      refused = refused || store->LastWriteFailed();
    }
  }
  EXPECT_TRUE(refused);
  EXPECT_EQ(LogLinesWith({"warning: ", "journal is full"}).size(), 1u);
  EXPECT_TRUE(store->Flush());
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
    // Measures only after every thousandth write, once a flush has succeeded: 20 times in all.
    if (i % 1000 != 999) continue;
    ASSERT_TRUE(store->Flush());
    // With an error code file_size does not throw, and a log that is not there is simply left out.
    std::error_code missing;
    const uintmax_t size = std::filesystem::file_size(directory_ / "prefs.db-wal", missing);
    if (!missing) largestLog = std::max(largestLog, size);
  }
  EXPECT_LT(largestLog, 300u * 1024);
}

TEST_F(StoreWriteFailureTest, AFloatThatIsNotANumberIsKeptInMemoryButNotSaved) {
  auto store = OpenStore();
  store->SetFloat("SETTINGS_VOLUME_MUSIC", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(store->LastWriteFailed());
  // NaN does not equal itself, so a plain comparison would fail even with the right value.
  EXPECT_TRUE(std::isnan(store->GetFloat("SETTINGS_VOLUME_MUSIC")));
  EXPECT_EQ(LogLinesWith({"error: ", "\"SETTINGS_VOLUME_MUSIC\""}).size(), 1u);
  store.reset();
  EXPECT_FALSE(OpenStore()->HasKey("SETTINGS_VOLUME_MUSIC"));
}

}  // namespace
}  // namespace pelloran::testing
