/*
 * Answers reads from a map in memory and sends changes on to a backend. A change goes into the map
 * first, then into pending_, and the end of the outermost transaction (or the change itself,
 * outside one) hands pending_ to the backend as one numbered ChangeSet. The mode that the backend
 * reports on loading decides what follows: Saving passes commits on, Refused drops them and marks
 * the write as failed, and Memory stops at the map.
 */
#include "platform/store/PrefsStore.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/store/MemorySaveBackend.h"

namespace pelloran {

// A backend is there from the start because Flush and notice use it without a null check; mode_ is
// already Memory, so it needs no Load.
PrefsStore::PrefsStore() : backend_(std::make_unique<MemorySaveBackend>()) {}

PrefsStore::~PrefsStore() = default;

bool PrefsStore::Open(const std::filesystem::path& file) { return Open(SaveBackendFor(file)); }

bool PrefsStore::Open(std::unique_ptr<SaveBackend> backend) {
  backend_.reset();  // the old backend saves what is pending before the new one reads
  backend_ = std::move(backend);
  lastWriteFailed_ = false;
  Load(backend_->Load());
  return mode_ == SaveMode::Saving;
}

void PrefsStore::Load(SavedState state) {
  values_.clear();
  for (PrefEntry& entry : state.entries) {
    // The key is copied out first because the entry that holds it is moved in the same call.
    std::string key = entry.key;
    values_.insert_or_assign(std::move(key), std::move(entry));
  }
  // The replay goes over the entries in commit order, so the latest change wins: an entry of 5
  // with replayed sets to 7 and then 9 ends as 9.
  for (const ChangeSet& set : state.replay) ApplyChanges(set.changes, values_);
  nextSequence_ = state.nextSequence;
  mode_ = state.mode;
}

template <class Key>
const PrefEntry* PrefsStore::Find(const Key& key, PrefType type) const {
  // The map's hash and equality take both key types, so a PrefKey is looked up with the hash it
  // already carries and no string is built.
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
  if (mode_ != SaveMode::Memory) return false;
  const auto found = values_.find(key);
  // A missing key, or one that holds another type, goes back to SetInt, whose Change inserts or
  // replaces the whole entry.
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
  // This goes around Change, so the value never enters pending_ and the rest of an open
  // transaction commits without it.
  values_.insert_or_assign(key, std::move(entry));
  lastWriteFailed_ = true;
  Log::Error("the store could not save \"" + key + "\": a float that is not a number cannot be stored");
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
  Change({PrefChange::Kind::Set, {.key = key, .type = PrefType::String, .stringValue = value}});
}

void PrefsStore::DeleteKey(const std::string& key) {
  // The type only fills the entry: a deletion is applied and encoded by its key alone.
  Change({PrefChange::Kind::Delete, {.key = key, .type = PrefType::Int}});
}

void PrefsStore::DeleteAll() { Change({PrefChange::Kind::DeleteAll, {.key = {}, .type = PrefType::Int}}); }

void PrefsStore::Change(PrefChange change) {
  // The map comes first so that reads inside a transaction see the change, and because the change
  // is moved away below.
  ApplyChange(change, values_);
  // A store in memory has nothing to save: a change is done once the map holds it.
  if (mode_ == SaveMode::Memory) {
    lastWriteFailed_ = false;
    return;
  }
  pending_.push_back(std::move(change));
  if (transactionDepth_ == 0) Commit();
}

void PrefsStore::BeginTransaction() { ++transactionDepth_; }

void PrefsStore::EndTransaction() {
  // Only the outermost end commits: with two Begins the depth goes 2, 1, 0 and the commit comes at
  // 0. An End without a Begin does nothing.
  if (transactionDepth_ > 0 && --transactionDepth_ == 0) Commit();
}

void PrefsStore::Commit() {
  // A transaction that changed nothing uses up no sequence number.
  if (pending_.empty()) return;
  if (mode_ != SaveMode::Saving) {
    // The map keeps these changes for the run; they are dropped here so that pending_ does not
    // grow with writes that cannot happen.
    pending_.clear();
    lastWriteFailed_ = mode_ != SaveMode::Memory;
    return;
  }
  // The number is used up even when the backend returns false, and the store does not send the set
  // again: trying again is up to the backend, which now owns the changes.
  lastWriteFailed_ = !backend_->Commit({nextSequence_++, std::move(pending_)});
  // A vector that was moved from is cleared to bring it back to a known state before the next
  // change.
  pending_.clear();
}

// Changes of a transaction that is still open sit in pending_, so they are not part of what this
// waits for.
bool PrefsStore::Flush() { return backend_->Flush(); }

std::vector<PrefEntry> PrefsStore::All() const {
  std::vector<PrefEntry> all;
  all.reserve(values_.size());
  // Entries are copied, so the list stays valid when the store changes later; the map has no order
  // of its own, hence the sort.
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
  // SaveNotice takes the empty text as the sign to hide its banner.
  return "";
}

}  // namespace pelloran
