/*
 * Saves the game's changes by way of a journal and a writer that owns the store database. Load
 * picks one of two ways: StartSaving, which replays what the journal holds past the store file and
 * creates the writer, or ReadOnly, which leaves the writer unset. After that, Commit offers each
 * record to the journal and queues it for the writer whether or not the journal took it. Load, and
 * the writer through OnHealth, leave their latest news in notice_.
 */
#include "platform/store/DesktopSaveBackend.h"

#include "platform/core/Log.h"
#include "platform/store/Journal.h"
#include "platform/store/StoreDatabase.h"
#include "platform/store/StoreSalvage.h"
#include "platform/store/StoreWriter.h"

namespace pelloran {
namespace {

// Appends to the whole name, so "save.db" gets "save.db.writes" beside it.
std::filesystem::path JournalFile(const std::filesystem::path& file) {
  std::filesystem::path journal = file;
  journal += ".writes";
  return journal;
}

}  // namespace

DesktopSaveBackend::DesktopSaveBackend(std::filesystem::path file) : file_(std::move(file)) {}

// Defined here because the header only declares Journal and StoreWriter, and unique_ptr needs the
// full types to delete them.
DesktopSaveBackend::~DesktopSaveBackend() = default;

SavedState DesktopSaveBackend::Load() {
  auto opening = StoreDatabase::Open(file_);
  // Only a file that is not a store is salvaged; after any other failure it stays in place and is
  // read.
  if (opening.check.failure == StoreFailure::NotAStore) opening = SalvageAndStartOver(file_, opening.check.problem);
  if (!opening.database) return ReadOnly(opening.check.problem);
  std::string problem;
  journal_ = Journal::Open(JournalFile(file_), problem);
  if (!journal_) {
    // Closes the writable database before ReadOnly opens the same file again.
    opening.database.reset();
    return ReadOnly("its journal " + JournalFile(file_).string() + " cannot be opened: " + problem);
  }
  return StartSaving(std::move(opening.database), std::move(opening.entries), opening.applied);
}

SavedState DesktopSaveBackend::StartSaving(std::unique_ptr<StoreDatabase> database, std::vector<PrefEntry> entries,
                                           std::optional<uint64_t> applied) {
  std::string note;
  SavedState state{.entries = std::move(entries),
                   .replay = journal_->Recover(applied, note),
                   .nextSequence = journal_->NextSequence(),
                   .mode = SaveMode::Saving};
  // Told before the writer exists, so that it cannot overwrite a notice from OnHealth.
  TellOfLostWrites(note);
  writer_ = std::make_unique<StoreWriter>(std::move(database), applied.value_or(0), journal_.get(),
                                          [this](bool saving, const std::string& why) { OnHealth(saving, why); });
  // These records are in the journal already, so they go straight to the writer; Commit would
  // append them a second time.
  for (const ChangeSet& set : state.replay) writer_->Push(set);
  return state;
}

SavedState DesktopSaveBackend::ReadOnly(const std::string& why) {
  auto reading = StoreDatabase::Read(file_);
  if (reading.check.failure != StoreFailure::None) {
    notice_ = StoreNotice::NoStore;
    Log::Error("the store file " + file_.string() + " could not be opened (" + why +
               "); changes are kept in memory only");
    return {.entries = {}, .replay = {}, .nextSequence = 1, .mode = SaveMode::Refused};
  }
  std::string note;
  SavedState state{.entries = std::move(reading.entries),
                   .replay = Journal::Read(JournalFile(file_), reading.applied, note),
                   .mode = SaveMode::Refused};
  if (!note.empty()) Log::Warning("the store's " + note);  // the player is told it cannot save anyway
  notice_ = StoreNotice::ReadOnly;
  Log::Error("the store file " + file_.string() + " cannot be written (" + why +
             "); the saved progress is shown read-only and changes are kept in memory only");
  return state;
}

void DesktopSaveBackend::TellOfLostWrites(const std::string& note) {
  if (note.empty()) return;
  Log::Warning("the store's " + note);
  notice_ = StoreNotice::WritesLost;
}

void DesktopSaveBackend::OnHealth(bool saving, const std::string& problem) {
  if (saving) {
    notice_ = StoreNotice::SavedAgain;
    Log::Info("the store saves progress again; every change made meanwhile is saved");
  } else {
    notice_ = StoreNotice::CannotSaveNow;
    Log::Error("the store cannot save progress right now (" + problem +
               "); the game keeps every change and tries again");
  }
}

// Needs a Load that ended in SaveMode::Saving, since only then is there a writer. False means the
// record is queued in memory but not in the journal.
bool DesktopSaveBackend::Commit(ChangeSet record) {
  killPoint_.BeforeCommit();
  // Comes before the push, which moves the record away.
  const bool journaled = Journaled(record);
  writer_->Push(std::move(record));
  return journaled;
}

// Once a record misses the journal, later ones wait for the writer to save it: the journal must
// never hold a record whose predecessor only the lost memory had.
bool DesktopSaveBackend::Journaled(const ChangeSet& record) {
  // Each miss raises the bar: if 12 and then 13 miss, 14 is tried only once the writer has applied
  // 13. The initial 0 lets the first record through.
  if (writer_->applied() >= unjournaledUpTo_) {
    payload_.clear();
    EncodeChanges(record.changes, payload_);
    if (journal_->Append(record.sequence, payload_)) {
      journalFull_ = false;
      return true;
    }
  }
  // Warns once per spell; the next successful append resets the flag.
  if (!journalFull_)
    Log::Warning("the store's journal is full; changes are kept in memory until the store file has them");
  journalFull_ = true;
  unjournaledUpTo_ = record.sequence;
  return false;
}

// Without a writer nothing is queued, which counts as success.
bool DesktopSaveBackend::Flush() { return !writer_ || writer_->Flush(); }

}  // namespace pelloran
