/*
 * Damages or blocks the files of a desktop store and checks what opening it then does. Damage
 * cases build a file, spoil some of its bytes and expect a working store with the rows that still
 * read, the old file moved aside unchanged and an error in the log. Read-only cases block the
 * writing and expect the saved progress to show while changes stay in memory. A virtual clock
 * fixes the time stamp in the moved file's name, so it must be installed before a store opens.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <random>

#include "platform/core/Log.h"
#include "platform/time/Clock.h"
#include "platform/time/Time.h"
#include "unit/store/DesktopStore.h"
#include "unit/store/FileSizeLimit.h"
#include "unit/store/StoreFixture.h"

namespace pelloran::testing {
namespace {

// Every case runs at a known moment of the virtual clock, which names the moved-aside file.
class StoreCorruptFileTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    Time::Use(&clock_);
  }
  void TearDown() override {
    // Takes the pointer to clock_ out of Time before the fixture that owns the clock is destroyed.
    Time::Use(nullptr);
    StoreFixture::TearDown();
  }

  // The stamp is the moment held by clock_, 2026-03-14 09:30:05. The suffix is "-wal" for the log
  // beside the file and "-2" for a second file with the same stamp.
  std::filesystem::path MovedPath(const std::string& suffix = "") const {
    return directory_ / ("prefs.db.corrupt-20260314-093005" + suffix);
  }

  // The store now in place works: a write survives a restart.
  void ExpectAWorkingStore() {
    // Each temporary store closes at the end of its statement, so the second one has to read the
    // files.
    OpenStore()->SetInt("playerCoinCount", 30000);
    EXPECT_EQ(OpenStore()->GetInt("playerCoinCount"), 30000);
  }

  VirtualClock clock_{DateTime::FromParts(2026, 3, 14, 9, 30, 5)};
};

// The same seed gives the same bytes on every run; each char keeps the low eight bits of one draw.
std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

// At more than 200 bytes a value, the rows fill over 60,000 bytes, so damage to one page leaves
// most of them whole.
constexpr int kFillerRows = 300;

// Starts with the row number, so a value that came back under another row's key would be noticed.
std::string FillerValue(int row) { return std::to_string(row) + std::string(200, 'x'); }

// A real store, closed cleanly so that all of it is in the main file, and without its journal, so
// that only the file's own rows can come back. The rows are one commit, so that the file's pages are
// laid out the same however the writer thread happens to batch them.
void RealStore(const std::filesystem::path& file) {
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    store.BeginTransaction();
    for (int i = 0; i < kFillerRows; ++i) store.SetString("filler_" + std::to_string(i), FillerValue(i));
    store.EndTransaction();
  }
  std::filesystem::remove(file.string() + ".writes");
}

void TruncatedStore(const std::filesystem::path& file) {
  RealStore(file);
  std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
}

// A big-endian number of the file header.
size_t HeaderNumber(const std::string& bytes, size_t offset, size_t size) {
  // Each step moves the earlier bytes up by eight bits: 0x10 0x00 gives 4096. Without the unsigned
  // cast, a byte from 0x80 up would be negative where char is signed, and would set all the higher
  // bits.
  size_t number = 0;
  for (char byte : bytes.substr(offset, size)) number = number << 8 | static_cast<unsigned char>(byte);
  return number;
}

// Overwrites one page with noise and keeps the file's length. Pages count from 1, so with
// 4096-byte pages, page 3 starts at byte 8192.
void DamagePage(const std::filesystem::path& file, size_t pageNumber) {
  std::string bytes = ReadBytes(file);
  const size_t pageSize = HeaderNumber(bytes, 16, 2);
  // The page must lie wholly inside the file, or the replacement would reach past its end.
  ASSERT_GE(bytes.size(), pageNumber * pageSize);
  bytes.replace((pageNumber - 1) * pageSize, pageSize, RandomBytes(pageSize, 10));
  WriteBytes(file, bytes);
}

// The first page stays intact, so the file still looks like a store until its pages are read.
void StoreWithADamagedPage(const std::filesystem::path& file) {
  RealStore(file);
  DamagePage(file, 3);
}

void StoreWithAGarbledFirstPage(const std::filesystem::path& file) {
  RealStore(file);
  // SQLite keeps its header and the table definitions on page 1, so the rows must be found without
  // them; the pages that hold the rows are untouched.
  DamagePage(file, 1);
}

// Reading every value never touches the free pages; only a check of the whole file finds this.
void StoreWithADamagedFreeList(const std::filesystem::path& file) {
  RealStore(file);
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(file));
    // Only filler_0 stays. Deleting the other 299 rows empties whole pages, which go to the free
    // list.
    for (int i = 1; i < kFillerRows; ++i) store.DeleteKey("filler_" + std::to_string(i));
  }
  std::filesystem::remove(file.string() + ".writes");
  const size_t trunk = HeaderNumber(ReadBytes(file), 32, 4);  // the first trunk page of the free list
  // Zero would mean an empty free list, and page 1 is the header's own; neither would give the
  // damage wanted here.
  ASSERT_GT(trunk, 1u);
  DamagePage(file, trunk);
}

// `make` leaves the damaged file at the path it is given. A leastRowsKept of 0 means that no row
// at all may be kept.
struct CorruptCase {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
  int leastRowsKept = 0;  // of the filler rows
};

// Googletest finds this by argument lookup and prints the name instead of the bytes of the struct.
void PrintTo(const CorruptCase& corruptCase, std::ostream* out) { *out << corruptCase.name; }

// Of 300 rows, a file cut in half must give back at least 100, one with a damaged page 290, and
// one with a garbled first page all of them. The damaged free list has a single live row to keep.
const CorruptCase kCorruptCases[] = {
    {"RandomBytes", [](const auto& file) { WriteBytes(file, RandomBytes(8192, 7)); }},
    {"SqliteHeaderThenGarbage",
     [](const auto& file) { WriteBytes(file, std::string("SQLite format 3\0", 16) + RandomBytes(8176, 8)); }},
    {"TextOfAnotherFormat", [](const auto& file) { WriteBytes(file, "{\"playerCoinCount\": 30000}\n"); }},
    {"TruncatedStore", TruncatedStore, kFillerRows / 3},
    {"StoreWithADamagedPage", StoreWithADamagedPage, kFillerRows - 10},
    {"StoreWithAGarbledFirstPage", StoreWithAGarbledFirstPage, kFillerRows},
    {"StoreWithADamagedFreeList", StoreWithADamagedFreeList, 1},
    {"DatabaseOfAnotherSchema",
     [](const auto& file) {
       // A sound database, but without the store's table: it is moved aside like a damaged one,
       // and none of its rows are taken over.
       ExecSql(file, "CREATE TABLE scores(player TEXT, points INTEGER); INSERT INTO scores VALUES('ann', 12);");
     }},
    {"PrefsTableOfAnotherShape",
     [](const auto& file) {
       ExecSql(file, "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('a', 1);");
     }},
};

class StoreCorruptFileCases : public StoreCorruptFileTest, public ::testing::WithParamInterface<CorruptCase> {};

// Every row kept is one that was written, with its value.
void ExpectOnlyWrittenRows(const std::vector<PrefEntry>& rows) {
  for (const PrefEntry& row : rows) {
    SCOPED_TRACE(row.key);
    // Finding the prefix at position 0 makes it safe to skip seven characters: "filler_12" is
    // compared with FillerValue(12).
    ASSERT_EQ(row.key.rfind("filler_", 0), 0u);
    EXPECT_EQ(row.stringValue, FillerValue(std::stoi(row.key.substr(7))));
  }
}

TEST_P(StoreCorruptFileCases, KeepsTheReadableRowsMovesTheFileAsideUnchangedAndSaysSo) {
  GetParam().make(StorePath());
  // A fatal failure inside `make` only returns from `make`, so the case has to stop here itself.
  ASSERT_FALSE(HasFailure());
  // Read before the store opens, because opening moves the file away.
  const std::string oldBytes = ReadBytes(StorePath());
  size_t keptRows = 0;
  {
    PrefsStore store;
    ASSERT_TRUE(store.Open(StorePath()));
    const auto kept = store.All();
    keptRows = kept.size();
    EXPECT_GE(kept.size(), static_cast<size_t>(GetParam().leastRowsKept));
    // A case that promises no rows must keep exactly none; the others can keep at most the 300
    // written.
    EXPECT_LE(kept.size(), static_cast<size_t>(GetParam().leastRowsKept ? kFillerRows : 0));
    ExpectOnlyWrittenRows(kept);
    ASSERT_TRUE(std::filesystem::exists(MovedPath()));
    EXPECT_EQ(ReadBytes(MovedPath()), oldBytes);
    const std::string keptCount = std::to_string(kept.size()) + " rows that still read were kept";
    EXPECT_EQ(LogLinesWith({"error: ", StorePath().string(), MovedPath().string(), keptCount}).size(), 1u);
    store.SetInt("firstLoad", 1);
    EXPECT_FALSE(store.LastWriteFailed());
  }
  // The kept rows and firstLoad must have been saved in the new file, not just held in memory.
  EXPECT_EQ(OpenStore()->All().size(), keptRows + 1);
  ExpectAWorkingStore();
  // Compared once more, since the later openings and writes must leave the moved file alone.
  EXPECT_EQ(ReadBytes(MovedPath()), oldBytes);
}

INSTANTIATE_TEST_SUITE_P(StoreFiles, StoreCorruptFileCases, ::testing::ValuesIn(kCorruptCases),
                         [](const ::testing::TestParamInfo<CorruptCase>& param) {
                           return std::string(param.param.name);
                         });

// Damage that leaves the file's rows readable; the second one also takes the note of how far the
// file had come in the journal.
const CorruptCase kDamageBesideAJournal[] = {
    {"HeaderGarbled",
     [](const auto& file) {
       std::string bytes = ReadBytes(file);
       // Only the 100 bytes of SQLite's header go; the rest of the first page stays.
       bytes.replace(0, 100, RandomBytes(100, 11));
       WriteBytes(file, bytes);
     }},
    {"JournalStatePageDamaged", [](const auto& file) { DamagePage(file, 3); }},
};

class StoreSalvageWithJournalCases : public StoreCorruptFileTest, public ::testing::WithParamInterface<CorruptCase> {};

// The writes of a run that the disk refused are only in the journal; they are newer than the
// damaged file and come back on top of its kept rows.
TEST_P(StoreSalvageWithJournalCases, EveryWriteTheJournalHoldsComesBackIntoTheRebuiltStore) {
  // Being constexpr, it can be used in the lambda below, which captures nothing.
  constexpr int kWrites = 300;
  {
    // These two values are written without a limit and the store closes normally, so they are in
    // the file before it is damaged.
    auto store = OpenStore();
    store->SetInt("playerLevel", 4);
    store->SetInt("playerCoinCount", 100);
  }
  WriteWhileTheDiskIsFullAndDie(StorePath(), [](PrefsStore& store) {
    for (int n = 1; n <= kWrites; ++n) store.SetInt("write_" + std::to_string(n), n);
  });
  // The damage comes after the child has ended, while its 300 writes are still waiting in the
  // journal.
  GetParam().make(StorePath());
  ASSERT_FALSE(HasFailure());
  auto store = OpenStore();
  // Shows that the file was rebuilt; otherwise the checks below would only cover an ordinary
  // replay of the journal.
  ASSERT_TRUE(std::filesystem::exists(MovedPath()));
  EXPECT_EQ(store->GetInt("playerLevel"), 4);
  EXPECT_EQ(store->GetInt("playerCoinCount"), 100);
  int back = 0;
  // Adds 1 for each value that is right. A lost key reads as 0, which matches no n, as n starts at
  // 1.
  for (int n = 1; n <= kWrites; ++n) back += store->GetInt("write_" + std::to_string(n)) == n;
  EXPECT_EQ(back, kWrites);
  EXPECT_TRUE(LogLinesWith({"journal"}).empty());
  // Closed first, because a store that is still open would leave the next one read-only.
  store.reset();
  EXPECT_EQ(OpenStore()->All().size(), kWrites + 2u);
}

INSTANTIATE_TEST_SUITE_P(StoreFiles, StoreSalvageWithJournalCases, ::testing::ValuesIn(kDamageBesideAJournal),
                         [](const ::testing::TestParamInfo<CorruptCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(StoreCorruptFileTest, TheLogBesideACorruptFileMovesWithIt) {
  TruncatedStore(StorePath());
  const std::string log = RandomBytes(5000, 9);
  // SQLite looks for its log under the database's name plus "-wal", so a log left behind would lie
  // beside the rebuilt store.
  WriteBytes(directory_ / "prefs.db-wal", log);
  OpenStore();
  EXPECT_EQ(ReadBytes(MovedPath("-wal")), log);
  EXPECT_TRUE(std::filesystem::exists(MovedPath()));
}

TEST_F(StoreCorruptFileTest, ASecondCorruptFileInTheSameSecondGetsItsOwnName) {
  WriteBytes(StorePath(), "first");
  OpenStore();
  // The stamp is the same as for the first file, so without the "-2" the second move would collide
  // with it.
  WriteBytes(StorePath(), "second");
  OpenStore();
  EXPECT_EQ(ReadBytes(MovedPath()), "first");
  EXPECT_EQ(ReadBytes(MovedPath("-2")), "second");
}

TEST_F(StoreCorruptFileTest, AZeroLengthFileIsANewStore) {
  WriteBytes(StorePath(), "");
  ExpectAWorkingStore();
  // Nothing was moved aside: an empty file has no content to keep.
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"prefs.db", "prefs.db.writes"}));
  EXPECT_TRUE(LogLinesWith({"error: "}).empty());
}

TEST_F(StoreCorruptFileTest, WithNoFileToOpenTheStoreStaysInMemoryAndSaysSo) {
  WriteBytes(directory_ / "blocker", "a file where a directory should be");
  const std::filesystem::path unreachable = directory_ / "blocker" / "prefs.db";
  // Neither path can hold a database: one leads through a plain file, the other is itself a
  // directory.
  std::filesystem::create_directory(StorePath());
  for (const auto& file : {unreachable, StorePath()}) {
    SCOPED_TRACE(file);
    PrefsStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_EQ(LogLinesWith({"error: ", file.string(), "memory"}).size(), 1u);
    EXPECT_EQ(store.notice(), PrefsStore::Notice::NoStore);
    store.SetInt("playerLevel", 2);
    // The value is readable for the rest of the run, and LastWriteFailed tells the caller that it
    // will not last.
    EXPECT_EQ(store.GetInt("playerLevel"), 2);
    EXPECT_TRUE(store.LastWriteFailed());
    Log::TakeLines();
  }
  // The directory in the way is left where it was, not moved aside like a corrupt file.
  EXPECT_TRUE(std::filesystem::is_directory(StorePath()));
  EXPECT_EQ(FileNames(), (std::vector<std::string>{"blocker", "prefs.db"}));
}

void MakeDirectory(const std::filesystem::path& path) { std::filesystem::create_directory(path); }
// Opening a pipe normally waits for its other end, so a store that did so here would hang the
// case.
void MakePipe(const std::filesystem::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }
// The lambda keeps only the pointer, so the target must be a string that outlives it, such as a
// literal.
std::function<void(const std::filesystem::path&)> LinkTo(const char* target) {
  return [target](const std::filesystem::path& path) { std::filesystem::create_symlink(target, path); };
}

// A journal path that names no file of ours: the store can be read, not written.
std::unique_ptr<PrefsStore> JournalReplacedBy(const std::filesystem::path& file,
                                              const std::function<void(const std::filesystem::path&)>& make) {
  const std::filesystem::path journal = file.string() + ".writes";
  // The real journal has to go first, because a pipe or link cannot be made under a name in use.
  std::filesystem::remove(journal);
  make(journal);
  // Null, because the object now at the journal's path does the blocking and nothing has to be
  // kept alive.
  return nullptr;
}

// Cases of a store that cannot be opened for writing while its progress can still be read.
struct ReadOnlyCase {
  const char* name;
  std::function<std::unique_ptr<PrefsStore>(const std::filesystem::path&)> blockWriting;  // returns what blocks it
};

void PrintTo(const ReadOnlyCase& readOnlyCase, std::ostream* out) { *out << readOnlyCase.name; }

const ReadOnlyCase kReadOnlyCases[] = {
    {"NoSpaceForItsJournal",
     [](const std::filesystem::path& file) {
       // With the old journal gone, the store needs a new one, which the zero limit in the test
       // keeps from growing.
       std::filesystem::remove(file.string() + ".writes");
       return std::unique_ptr<PrefsStore>{};
     }},
    {"JournalIsADirectory", [](const auto& file) { return JournalReplacedBy(file, MakeDirectory); }},
    {"JournalIsAPipe", [](const auto& file) { return JournalReplacedBy(file, MakePipe); }},
    {"JournalLinksToDevZero", [](const auto& file) { return JournalReplacedBy(file, LinkTo("/dev/zero")); }},
    {"JournalLinksToDevFull", [](const auto& file) { return JournalReplacedBy(file, LinkTo("/dev/full")); }},
    {"AnotherRunHasItOpen",
     [](const std::filesystem::path& file) {
       auto other = std::make_unique<PrefsStore>();
       EXPECT_TRUE(other->Open(file));
       other->SetInt("playerLevel", 5);
       return other;
     }},
};

class StoreReadOnlyCases : public StoreCorruptFileTest, public ::testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(StoreReadOnlyCases, ShowsTheSavedProgressTellsThePlayerAndRefusesWrites) {
  OpenStore()->SetInt("playerCoinCount", 41000);
  // Held until the case ends: in AnotherRunHasItOpen, this is the store that must still be open
  // when the second one tries.
  const auto blocker = GetParam().blockWriting(StorePath());
  const std::string bytes = ReadBytes(StorePath());
  {
    // Declared before the store, so the limit is lifted only after the store is destroyed, and
    // closing it cannot write either.
    const FileSizeLimit diskFull(0);
    PrefsStore store;
    EXPECT_FALSE(store.Open(StorePath()));
    EXPECT_EQ(store.GetInt("playerCoinCount"), 41000);
    // Only the other run's store is non-null here, and it wrote level 5; in the remaining cases no
    // level was stored, so it reads as 0.
    EXPECT_EQ(store.GetInt("playerLevel"), blocker ? 5 : 0);
    EXPECT_EQ(store.notice(), PrefsStore::Notice::ReadOnly);
    store.SetInt("playerCoinCount", 40900);
    EXPECT_TRUE(store.LastWriteFailed());
    // The refused change still shows in this run, while the file keeps 41000.
    EXPECT_EQ(store.GetInt("playerCoinCount"), 40900);
  }
  EXPECT_EQ(ReadBytes(StorePath()), bytes);
  // Being unable to write is not damage, so the file must stay under its own name.
  EXPECT_EQ(MovedAsideFiles(), std::vector<std::string>{});
  EXPECT_EQ(LogLinesWith({"error: ", StorePath().string(), "read-only", "memory"}).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(StoreFiles, StoreReadOnlyCases, ::testing::ValuesIn(kReadOnlyCases),
                         [](const ::testing::TestParamInfo<ReadOnlyCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace pelloran::testing
