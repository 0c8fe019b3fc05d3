#include "platform/store/PrefsStore.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/store/Journal.h"
#include "platform/store/StoreDatabase.h"
#include "platform/store/StoreSalvage.h"
#include "platform/store/StoreWriter.h"

namespace pelloran {
namespace {

std::filesystem::path JournalFile(const std::filesystem::path& file) {
  std::filesystem::path journal = file;
  journal += ".writes";
  return journal;
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::~PrefsStore() { Close(); }

void PrefsStore::Close() {
  writer_.reset();
  journal_.reset();
}

bool PrefsStore::Open(const std::filesystem::path& file) {
  Close();
  notice_ = Notice::None;
  lastWriteFailed_ = false;
  auto opening = StoreDatabase::Open(file);
  if (opening.check.failure == StoreFailure::NotAStore) opening = SalvageAndStartOver(file, opening.check.problem);
  if (!opening.database) {
    ReadOnly(file, opening.check.problem);
    return false;
  }
  std::string problem;
  journal_ = Journal::Open(JournalFile(file), problem);
  if (!journal_) {
    opening.database.reset();
    ReadOnly(file, "its journal " + JournalFile(file).string() + " cannot be opened: " + problem);
    return false;
  }
  Load(std::move(opening.entries));
  StartSaving(std::move(opening.database), opening.applied);
  return true;
}

void PrefsStore::StartSaving(std::unique_ptr<StoreDatabase> database, std::optional<uint64_t> applied) {
  std::string note;
  std::vector<ChangeSet> recovered = journal_->Recover(applied, note);
  TellOfLostWrites(note);
  nextSequence_ = journal_->NextSequence();
  for (const ChangeSet& set : recovered) ApplyChanges(set.changes, values_);
  mode_ = Mode::Saving;
  writer_ = std::make_unique<StoreWriter>(std::move(database), applied.value_or(0), journal_.get(),
                                          [this](bool saving, const std::string& why) { OnHealth(saving, why); });
  for (ChangeSet& set : recovered) writer_->Push(std::move(set));
}

void PrefsStore::ReadOnly(const std::filesystem::path& file, const std::string& why) {
  auto reading = StoreDatabase::Read(file);
  if (reading.check.failure != StoreFailure::None) {
    mode_ = Mode::Unavailable;
    notice_ = Notice::NoStore;
    Log::Error("the store file " + file.string() + " could not be opened (" + why +
               "); changes are kept in memory only");
    return;
  }
  std::string note;
  auto recovered = Journal::Read(JournalFile(file), reading.applied, note);
  if (!note.empty()) Log::Warning("the store's " + note);  // the player is told it cannot save anyway
  Load(std::move(reading.entries));
  for (const ChangeSet& set : recovered) ApplyChanges(set.changes, values_);
  mode_ = Mode::ReadOnly;
  notice_ = Notice::ReadOnly;
  Log::Error("the store file " + file.string() + " cannot be written (" + why +
             "); the saved progress is shown read-only and changes are kept in memory only");
}

void PrefsStore::TellOfLostWrites(const std::string& note) {
  if (note.empty()) return;
  Log::Warning("the store's " + note);
  notice_ = Notice::WritesLost;
}

void PrefsStore::Load(std::vector<PrefEntry> entries) {
  values_.clear();
  for (PrefEntry& entry : entries) {
    std::string key = entry.key;
    values_.insert_or_assign(std::move(key), std::move(entry));
  }
}

void PrefsStore::OnHealth(bool saving, const std::string& problem) {
  if (saving) {
    notice_ = Notice::SavedAgain;
    Log::Info("the store saves progress again; every change made meanwhile is saved");
  } else {
    notice_ = Notice::CannotSaveNow;
    Log::Error("the store cannot save progress right now (" + problem +
               "); the game keeps every change and tries again");
  }
}

template <class Key>
const PrefEntry* PrefsStore::Find(const Key& key, PrefType type) const {
  const auto found = values_.find(key);
  return found != values_.end() && found->second.type == type ? &found->second : nullptr;
}

int PrefsStore::GetInt(const std::string& key, int def) const {
  const PrefEntry* entry = Find(key, PrefType::Int);
  return entry ? entry->intValue : def;
}

int PrefsStore::GetInt(const PrefKey& key, int def) const {
  const PrefEntry* entry = Find(key, PrefType::Int);
  return entry ? entry->intValue : def;
}

float PrefsStore::GetFloat(const std::string& key, float def) const {
  const PrefEntry* entry = Find(key, PrefType::Float);
  return entry ? entry->floatValue : def;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
  const PrefEntry* entry = Find(key, PrefType::String);
  return entry ? entry->stringValue : def;
}

bool PrefsStore::HasKey(const std::string& key) const { return values_.find(key) != values_.end(); }

// The counters of every spin are ints: in a store in memory there is nothing to save, and one
// already held just takes its new value.
template <class Key>
bool PrefsStore::SetHeldInt(const Key& key, int value) {
  if (mode_ != Mode::Memory) return false;
  const auto found = values_.find(key);
  if (found == values_.end() || found->second.type != PrefType::Int) return false;
  found->second.intValue = value;
  lastWriteFailed_ = false;
  return true;
}

void PrefsStore::SetInt(const std::string& key, int value) {
  if (!SetHeldInt(key, value)) Change({PrefChange::Kind::Set, {.key = key, .type = PrefType::Int, .intValue = value}});
}

void PrefsStore::SetInt(const PrefKey& key, int value) {
  if (!SetHeldInt(key, value))
    Change({PrefChange::Kind::Set, {.key = key.name(), .type = PrefType::Int, .intValue = value}});
}

// A float that is not a number has no stored form: it holds for this run only.
void PrefsStore::SetFloat(const std::string& key, float value) {
  PrefEntry entry{.key = key, .type = PrefType::Float, .floatValue = value};
  if (!std::isnan(value)) return Change({PrefChange::Kind::Set, std::move(entry)});
  values_.insert_or_assign(key, std::move(entry));
  lastWriteFailed_ = true;
  Log::Error("the store could not save \"" + key + "\": a float that is not a number cannot be stored");
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
  Change({PrefChange::Kind::Set, {.key = key, .type = PrefType::String, .stringValue = value}});
}

void PrefsStore::DeleteKey(const std::string& key) {
  Change({PrefChange::Kind::Delete, {.key = key, .type = PrefType::Int}});
}

void PrefsStore::DeleteAll() { Change({PrefChange::Kind::DeleteAll, {.key = {}, .type = PrefType::Int}}); }

void PrefsStore::Change(PrefChange change) {
  ApplyChange(change, values_);
  // A store in memory has nothing to save: a change is done once the map holds it.
  if (mode_ == Mode::Memory) {
    lastWriteFailed_ = false;
    return;
  }
  pending_.push_back(std::move(change));
  if (transactionDepth_ == 0) Commit();
}

void PrefsStore::BeginTransaction() { ++transactionDepth_; }

void PrefsStore::EndTransaction() {
  if (transactionDepth_ > 0 && --transactionDepth_ == 0) Commit();
}

void PrefsStore::Commit() {
  if (pending_.empty()) return;
  if (mode_ != Mode::Saving) {
    pending_.clear();
    lastWriteFailed_ = mode_ != Mode::Memory;
    return;
  }
  killPoint_.BeforeCommit();
  const uint64_t sequence = nextSequence_++;
  lastWriteFailed_ = !Journaled(sequence);
  writer_->Push({sequence, std::move(pending_)});
  pending_.clear();
}

// Once a record misses the journal, later ones wait for the writer to save it: the journal must
// never hold a record whose predecessor only the lost memory had.
bool PrefsStore::Journaled(uint64_t sequence) {
  if (writer_->applied() >= unjournaledUpTo_) {
    payload_.clear();
    EncodeChanges(pending_, payload_);
    if (journal_->Append(sequence, payload_)) {
      journalFull_ = false;
      return true;
    }
  }
  if (!journalFull_)
    Log::Warning("the store's journal is full; changes are kept in memory until the store file has them");
  journalFull_ = true;
  unjournaledUpTo_ = sequence;
  return false;
}

bool PrefsStore::Flush() { return !writer_ || writer_->Flush(); }

std::vector<PrefEntry> PrefsStore::All() const {
  std::vector<PrefEntry> all;
  all.reserve(values_.size());
  for (const auto& [key, entry] : values_) all.push_back(entry);
  std::sort(all.begin(), all.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return all;
}

std::string PrefsStore::NoticeText(Notice notice) {
  switch (notice) {
    case Notice::CannotSaveNow:
      return "Your progress cannot be saved right now. Play on: it is saved as soon as it can be.";
    case Notice::SavedAgain:
      return "Your progress is saved again.";
    case Notice::WritesLost:
      return "Part of your latest progress was damaged in the save file and could not be brought back.";
    case Notice::ReadOnly:
      return "Your progress cannot be saved: the save file can only be read. Changes last until the game closes.";
    case Notice::NoStore:
      return "Your progress cannot be saved: there is no place to keep it. Changes last until the game closes.";
    case Notice::None:
      break;
  }
  return "";
}

}  // namespace pelloran
