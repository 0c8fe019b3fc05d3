/*
 * Tests the journal of writes kept beside the store file, first by itself and then through
 * PrefsStore. The direct tests append numbered change sets, open the file again and compare what
 * Recover returns; the others kill a child process, remove SQLite's log or damage bytes, and then
 * look at what the next open finds. Sequence numbers tie the two files together: Recover is given
 * the last number the store file holds and returns only the records after it. In these tests a
 * journal is recovered before anything is appended to it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>

#include "platform/store/Journal.h"
#include "unit/store/DesktopStore.h"
#include "unit/store/StoreFixture.h"

namespace pelloran::testing {
namespace {

class StoreJournalTest : public StoreFixture {
 protected:
  std::filesystem::path JournalPath() const { return directory_ / "prefs.db.writes"; }

  std::unique_ptr<Journal> OpenJournal() {
    std::string problem;
    auto journal = Journal::Open(JournalPath(), problem);
    EXPECT_NE(journal, nullptr) << problem;
    return journal;
  }

  // Recovers a journal on the file, as the next start would, past `applied`.
  std::vector<ChangeSet> RecoverAfterRestart(uint64_t applied, std::string* note = nullptr) {
    auto journal = OpenJournal();
    std::string text;
    auto sets = journal->Recover(applied, text);
    if (note) *note = text;
    return sets;
  }
};

ChangeSet Coins(uint64_t sequence, int coins) {
  return {sequence, {{PrefChange::Kind::Set, {.key = "playerCoinCount", .type = PrefType::Int, .intValue = coins}}}};
}

// Encodes only the changes; the sequence number is handed to Append separately.
std::string Payload(const ChangeSet& set) {
  std::string bytes;
  EncodeChanges(set.changes, bytes);
  return bytes;
}

// The coin count is ten times the sequence number, so a recovered value tells which record it came
// from: record 5 holds 50. A failed ASSERT leaves only this function, not the calling test.
void AppendAll(Journal& journal, uint64_t first, uint64_t last) {
  for (uint64_t sequence = first; sequence <= last; ++sequence)
    ASSERT_TRUE(journal.Append(sequence, Payload(Coins(sequence, static_cast<int>(sequence) * 10))));
}

std::vector<uint64_t> Sequences(const std::vector<ChangeSet>& sets) {
  std::vector<uint64_t> numbers;
  for (const ChangeSet& set : sets) numbers.push_back(set.sequence);
  return numbers;
}

TEST_F(StoreJournalTest, EveryKindOfChangeComesBackAfterARestartInOrder) {
  const ChangeSet mixed{1,
                        {{PrefChange::Kind::Set, {.key = "user_name", .type = PrefType::String, .stringValue = "Ann"}},
                         {PrefChange::Kind::Set, {.key = "vol", .type = PrefType::Float, .floatValue = 0.4f}},
                         {PrefChange::Kind::Delete, {.key = "avatar_id", .type = PrefType::Int}},
                         {PrefChange::Kind::DeleteAll, {.key = "", .type = PrefType::Int}}}};
  {
    auto journal = OpenJournal();
    std::string note;
    EXPECT_TRUE(journal->Recover(0, note).empty());
    ASSERT_TRUE(journal->Append(1, Payload(mixed)));
    AppendAll(*journal, 2, 5);
  }
  // Records 1 and 2 count as already in the store file, so sets[2] is record 5 with its 50 coins.
  const auto sets = RecoverAfterRestart(2);
  EXPECT_EQ(Sequences(sets), (std::vector<uint64_t>{3, 4, 5}));
  EXPECT_EQ(sets[2].changes[0].entry.intValue, 50);
  const auto all = RecoverAfterRestart(0);
  ASSERT_EQ(all.size(), 5u);
  ASSERT_EQ(all[0].changes.size(), 4u);
  EXPECT_EQ(all[0].changes[0].entry.stringValue, "Ann");
  EXPECT_EQ(all[0].changes[1].entry.floatValue, 0.4f);
  EXPECT_EQ(all[0].changes[2].kind, PrefChange::Kind::Delete);
  EXPECT_EQ(all[0].changes[3].kind, PrefChange::Kind::DeleteAll);
}

struct TornCase {
  const char* name;
  // Changes the journal's bytes in place; lastRecordAt is the offset at which the last record's
  // header begins.
  std::function<void(std::string& bytes, size_t lastRecordAt)> damage;
};

// GoogleTest finds this overload by its name and prints the case's name instead of its raw bytes.
void PrintTo(const TornCase& c, std::ostream* out) { *out << c.name; }

// A header takes 16 bytes, with the size in the first four. So at + 20 is the fifth payload byte,
// the zeros from at + 18 wipe payload without changing the file's length, and at + 2 is a high
// byte of the size, which on a little-endian machine then claims more than eight million bytes.
const TornCase kTornCases[] = {
    {"ByteFlippedInTheLastRecord", [](std::string& bytes, size_t at) { bytes[at + 20] ^= 0x40; }},
    {"LastRecordCutShort", [](std::string& bytes, size_t at) { bytes.replace(at + 18, 30, 30, '\0'); }},
    {"SizeOfTheLastRecordGarbled", [](std::string& bytes, size_t at) { bytes[at + 2] = '\x7f'; }},
};

class StoreJournalTornCases : public StoreJournalTest, public ::testing::WithParamInterface<TornCase> {};

TEST_P(StoreJournalTornCases, ATornLastRecordIsDroppedAndWrittenOver) {
  size_t lastRecordAt = 0;
  {
    auto journal = OpenJournal();
    std::string note;
    journal->Recover(0, note);
    AppendAll(*journal, 1, 2);
    // A record is its 16-byte header and payload, rounded up to a multiple of 8: a payload of 21
    // bytes would give (16 + 21 + 7) / 8 * 8 = 40. Doubling it finds the third record only while
    // records 1 and 2 encode to the same length.
    lastRecordAt = 2 * ((16 + Payload(Coins(1, 10)).size() + 7) / 8 * 8);
    AppendAll(*journal, 3, 3);
  }
  std::string bytes = ReadBytes(JournalPath());
  GetParam().damage(bytes, lastRecordAt);
  WriteBytes(JournalPath(), bytes);
  {
    auto journal = OpenJournal();
    std::string note;
    EXPECT_EQ(Sequences(journal->Recover(0, note)), (std::vector<uint64_t>{1, 2}));
    // The torn record's number is free again, so the next append reuses 3, and the last check must
    // find the new record 3 in its place.
    EXPECT_EQ(journal->NextSequence(), 3u);
    AppendAll(*journal, 3, 4);
  }
  EXPECT_EQ(Sequences(RecoverAfterRestart(0)), (std::vector<uint64_t>{1, 2, 3, 4}));
}

INSTANTIATE_TEST_SUITE_P(Journal, StoreJournalTornCases, ::testing::ValuesIn(kTornCases),
                         [](const ::testing::TestParamInfo<TornCase>& param) { return std::string(param.param.name); });

TEST_F(StoreJournalTest, AHalfIsReusedOnlyOnceTheStoreFileHoldsItsRecords) {
  auto journal = OpenJournal();
  std::string note;
  journal->Recover(0, note);
  // Each value takes a quarter of kHalfBytes, and the header and key come on top, so at most three
  // records fit in a half. Six fill both halves, which makes 7 the lowest number that may be
  // refused.
  const std::string big(Journal::kHalfBytes / 4, 'x');
  const auto record = [&](uint64_t sequence) {
    std::string bytes;
    EncodeChanges({{PrefChange::Kind::Set, {.key = "k", .type = PrefType::String, .stringValue = big}}}, bytes);
    return journal->Append(sequence, bytes);
  };
  uint64_t sequence = 1;
  while (record(sequence)) ++sequence;
  const uint64_t firstRefused = sequence;
  EXPECT_GE(firstRefused, 7u);  // both halves filled
  // Tells the journal that the store file holds all records written so far; only then may a half
  // be overwritten and the refused record go in.
  journal->Checkpointed(firstRefused - 1);
  EXPECT_TRUE(record(firstRefused));
  journal.reset();
  // If 7 was the refused number, recovery past 5 must return 6 and 7: reusing one half leaves the
  // newest record of the other readable.
  EXPECT_EQ(Sequences(RecoverAfterRestart(firstRefused - 2)), (std::vector<uint64_t>{firstRefused - 1, firstRefused}));
}

TEST_F(StoreJournalTest, RecordsTheStoreFileHoldsAreNotReplayedAgain) {
  {
    auto journal = OpenJournal();
    std::string note;
    journal->Recover(0, note);
    AppendAll(*journal, 1, 4);
  }
  std::string note;
  EXPECT_TRUE(RecoverAfterRestart(0).size() == 4u);
  // The store file may be ahead of the journal: its number 10 lies past the last record, 4, and
  // that is no loss to report.
  EXPECT_TRUE(RecoverAfterRestart(10, &note).empty());
  EXPECT_TRUE(note.empty());
  auto journal = OpenJournal();
  EXPECT_EQ(journal->NextSequence(), 1u);  // Recover not run yet
  EXPECT_TRUE(journal->Recover(4, note).empty());
  // Numbering goes on after the last record, 4, even though nothing had to be replayed.
  EXPECT_EQ(journal->NextSequence(), 5u);
}

// A child process runs `body` on the store and is killed before its commit number `killAt`.
void RunKilledAt(const std::filesystem::path& file, int killAt, const std::function<void(PrefsStore&)>& body) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Set in the child alone, so stores opened by the parent are not killed.
    setenv("PELLORAN_STORE_KILL_AT_COMMIT", std::to_string(killAt).c_str(), 1);
    PrefsStore store;
    // Both exit codes make the parent's check fail: 3 when the store did not open, 0 when the body
    // ended without reaching the kill. _exit also keeps the child from running the rest of the
    // parent's tests.
    if (!store.Open(file)) _exit(3);
    body(store);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed: " << status;
}

TEST_F(StoreJournalTest, AKillLeavesATransactionWholeOrAbsent) {
  // Makes three commits: the 30000 coins, the outer transaction with the nested one inside it, and
  // the level. Killed before commit 2, only the 30000 may remain; killed before commit 3, the
  // whole transaction must be there but not the level.
  const auto paidSpin = [](PrefsStore& store) {
    store.SetInt("playerCoinCount", 30000);
    store.BeginTransaction();
    store.SetInt("playerCoinCount", 29900);
    store.SetInt("playerSpinCount", 1);
    store.BeginTransaction();
    store.SetInt("mission_PlayRounds_counter", 1);
    store.EndTransaction();
    store.EndTransaction();
    store.SetInt("playerLevel", 1);
  };
  RunKilledAt(StorePath(), 2, paidSpin);
  {
    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("playerCoinCount"), 30000);
    EXPECT_FALSE(store->HasKey("playerSpinCount"));
    EXPECT_FALSE(store->HasKey("mission_PlayRounds_counter"));
  }
  RunKilledAt(StorePath(), 3, paidSpin);
  auto store = OpenStore();
  EXPECT_EQ(store->GetInt("playerCoinCount"), 29900);
  EXPECT_EQ(store->GetInt("playerSpinCount"), 1);
  EXPECT_EQ(store->GetInt("mission_PlayRounds_counter"), 1);
  EXPECT_FALSE(store->HasKey("playerLevel"));
}

TEST_F(StoreJournalTest, TheJournalBringsBackWritesWhoseLogWasLost) {
  // Each SetInt is a commit of its own, so the kill falls on the write of 101 and 100 is the last
  // value that must survive.
  RunKilledAt(StorePath(), 101, [](PrefsStore& store) {
    for (int spin = 1; spin <= 100; ++spin) store.SetInt("playerSpinCount", spin);
    EXPECT_TRUE(store.Flush());
    store.SetInt("playerSpinCount", 101);
  });
  // Commits that SQLite had only in its write-ahead log go with these files, so they have to come
  // from the journal.
  for (const char* log : {"prefs.db-wal", "prefs.db-shm"}) std::filesystem::remove(directory_ / log);
  EXPECT_EQ(OpenStore()->GetInt("playerSpinCount"), 100);
  EXPECT_TRUE(LogLinesWith({"error: "}).empty());
}

// Where one record of a journal lies: its bytes from `begin`, and past its checksummed part only padding.
struct RecordSpan {
  size_t begin;
  size_t checksummedEnd;
  // Where the next record begins: checksummedEnd rounded up to a multiple of 8.
  size_t end;
  uint64_t sequence;
};

// The records of the journal's first half, as they were written.
std::vector<RecordSpan> RecordSpans(const std::string& journal) {
  // Walks from header to header: a 4-byte size at 0, the sequence number at 8, the payload from
  // 16. A size of 21 at offset 0 gives a checksummedEnd of 37 and an end of 40. The sizes are
  // followed unchecked and a size of zero ends the walk, so the bytes must be those of an
  // undamaged journal.
  std::vector<RecordSpan> spans;
  for (size_t offset = 0;;) {
    uint32_t size = 0;
    uint64_t sequence = 0;
    std::memcpy(&size, journal.data() + offset, sizeof size);
    std::memcpy(&sequence, journal.data() + offset + 8, sizeof sequence);
    if (size == 0) return spans;
    const size_t checksummedEnd = offset + 16 + size;
    spans.push_back({offset, checksummedEnd, (checksummedEnd + 7) / 8 * 8, sequence});
    offset = spans.back().end;
  }
}

std::string WriteKey(uint64_t sequence) { return "write_" + std::to_string(sequence); }

class StoreJournalDamageTest : public StoreJournalTest {
 protected:
  static constexpr int kAcknowledgedWrites = 200;
  static constexpr int kDamageCases = 100;

  // Every write a key of its own, one commit each: record N holds write N.
  void SetUp() override {
    StoreJournalTest::SetUp();
    WriteWhileTheDiskIsFullAndDie(StorePath(), [](PrefsStore& store) {
      for (int n = 1; n <= kAcknowledgedWrites; ++n) store.SetInt(WriteKey(static_cast<uint64_t>(n)), n);
    });
    // Opening a store changes its files, so all of them are kept in memory and each damage case
    // starts from the same state.
    for (const auto& entry : std::filesystem::directory_iterator(directory_))
      saved_[entry.path().filename()] = ReadBytes(entry.path());
  }

  // The directory as the dead run left it, with one byte of the journal changed.
  void RestoreWithFlippedByte(size_t offset, char flip) {
    // Removes everything first, so that files made by the previous case's store do not remain.
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) std::filesystem::remove(entry.path());
    for (const auto& [name, bytes] : saved_) WriteBytes(directory_ / name, bytes);
    std::string journal = saved_.at(JournalPath().filename());
    journal[offset] ^= flip;
    WriteBytes(JournalPath(), journal);
  }

  std::map<std::string, std::string> saved_;
};

TEST_F(StoreJournalDamageTest, EveryIntactRecordComesBackAndEveryLostOneIsToldOf) {
  const auto spans = RecordSpans(saved_.at(JournalPath().filename()));
  ASSERT_EQ(spans.size(), static_cast<size_t>(kAcknowledgedWrites));
  // The fixed seed repeats the same cases on each run with the same standard library, so a failure
  // can be reproduced.
  std::mt19937 random(20260314);
  std::uniform_int_distribution<size_t> offsets(0, spans.back().end - 1);
  // Zero is left out because XOR with it would change nothing.
  std::uniform_int_distribution<int> flips(1, 255);
  for (int damageCase = 0; damageCase < kDamageCases && !HasFailure(); ++damageCase) {
    const size_t offset = offsets(random);
    // The first record that ends past the offset is the one hit. The offsets stop before the last
    // record's end, so there is one to find.
    const auto& hit = *std::find_if(spans.begin(), spans.end(), [&](const auto& span) { return offset < span.end; });
    // Zero can mean that nothing is lost, because the sequence numbers begin at 1.
    const uint64_t lost = offset < hit.checksummedEnd ? hit.sequence : 0;  // padding is not part of a record
    SCOPED_TRACE("byte " + std::to_string(offset) + ", lost write " + std::to_string(lost));
    RestoreWithFlippedByte(offset, static_cast<char>(flips(random)));
    ForgetLogLines();
    auto store = OpenStore();
    for (const RecordSpan& span : spans) ASSERT_EQ(store->HasKey(WriteKey(span.sequence)), span.sequence != lost);
    // Damage to the last record, 200, is reported as the write after record 199; damage to an
    // earlier one counts as one lost write.
    const std::string told =
        lost == kAcknowledgedWrites ? "the write after record " + std::to_string(lost - 1) : "lost 1 write to damage";
    EXPECT_EQ(LogLinesWith({"warning: ", "journal", told}).size(), lost ? 1u : 0u);
    EXPECT_EQ(LogLinesWith({"warning: "}).size(), lost ? 1u : 0u);
    EXPECT_EQ(store->notice(), lost ? PrefsStore::Notice::WritesLost : PrefsStore::Notice::None);
  }
}

// At an open, records up to the store file's number are passed by their headers, unchecked. A size
// damaged so that it leads from one of them past unsaved records to a later record's start must still
// cost none of those records, nor tell of a loss.
TEST_F(StoreJournalTest, DamageAmongRecordsTheStoreFileHoldsCostsNoUnsavedRecord) {
  constexpr uint64_t kWritten = 200;
  constexpr uint64_t kApplied = 100;
  {
    auto journal = OpenJournal();
    std::string note;
    journal->Recover(0, note);
    AppendAll(*journal, 1, kWritten);
  }
  const std::string intact = ReadBytes(JournalPath());
  const auto spans = RecordSpans(intact);
  ASSERT_EQ(spans.size(), kWritten);
  std::vector<uint64_t> unsaved;
  for (uint64_t sequence = kApplied + 1; sequence <= kWritten; ++sequence) unsaved.push_back(sequence);
  std::mt19937 random(20270103);
  for (int damageCase = 0; damageCase < 50 && !HasFailure(); ++damageCase) {
    // The last record the file holds, then any of them, leading to any later record.
    const size_t from = damageCase == 0 ? kApplied - 1 : random() % kApplied;
    // Indexes are one less than sequence numbers: from 99 is record 100, and to then lies between
    // 100 and 199, records 101 to 200.
    const size_t to = from + 1 + random() % (kWritten - from - 1);
    SCOPED_TRACE("record " + std::to_string(spans[from].sequence) + " leads to " + std::to_string(spans[to].sequence));
    std::string damaged = intact;
    // The size leaves out the 16-byte header, so a reader that trusts it lands exactly on the
    // later record. With records of 40 bytes, going from 3960 to 4080 takes 4080 - 3960 - 16 =
    // 104.
    const auto size = static_cast<uint32_t>(spans[to].begin - spans[from].begin - 16);
    std::memcpy(damaged.data() + spans[from].begin, &size, sizeof size);
    WriteBytes(JournalPath(), damaged);
    std::string note;
    EXPECT_EQ(Sequences(RecoverAfterRestart(kApplied, &note)), unsaved);
    EXPECT_EQ(note, "");
  }
}

}  // namespace
}  // namespace pelloran::testing
