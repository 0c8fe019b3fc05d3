#include "platform/store/PrefsStore.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/store/MoveAside.h"
#include "platform/store/StoreDatabase.h"
#include "platform/time/Time.h"

namespace pelloran {
namespace {

// The player's old data is never thrown away: the unreadable file is moved aside before a new store starts.
StoreDatabase::Opening StartOver(const std::filesystem::path& file, const std::string& why) {
  std::string problem;
  const auto moved = MoveAside(file, Time::Now(), problem);
  if (!moved) return {nullptr, {}, {StoreFailure::Unavailable, why + ", and it could not be moved aside: " + problem}};
  Log::Error("the store file " + file.string() + " is not a readable store (" + why + "); it was moved to " +
             moved->string() + " and a new store was started");
  return StoreDatabase::Open(file);
}

}  // namespace

PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() = default;

bool PrefsStore::Open(const std::filesystem::path& file) {
  auto opening = StoreDatabase::Open(file);
  if (opening.check.failure == StoreFailure::NotAStore) opening = StartOver(file, opening.check.problem);
  lastWriteFailed_ = false;
  database_ = std::move(opening.database);
  if (!database_) {
    Log::Error("the store file " + file.string() + " could not be opened (" + opening.check.problem +
               "); changes are kept in memory only");
    return false;
  }
  values_.clear();
  for (PrefEntry& entry : opening.entries) Keep(std::move(entry));
  return true;
}

const PrefEntry* PrefsStore::Find(const std::string& key, PrefType type) const {
  const auto found = values_.find(key);
  return found != values_.end() && found->second.type == type ? &found->second : nullptr;
}

int PrefsStore::GetInt(const std::string& key, int def) const {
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

void PrefsStore::SetInt(const std::string& key, int value) {
  Store({.key = key, .type = PrefType::Int, .intValue = value});
}

void PrefsStore::SetFloat(const std::string& key, float value) {
  Store({.key = key, .type = PrefType::Float, .floatValue = value});
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
  Store({.key = key, .type = PrefType::String, .stringValue = value});
}

void PrefsStore::Keep(PrefEntry entry) { values_.try_emplace(entry.key).first->second = std::move(entry); }

void PrefsStore::Store(PrefEntry entry) {
  const bool committed = !database_ || database_->Upsert(entry);
  Commit(committed, "save", &entry.key);
  Keep(std::move(entry));
}

void PrefsStore::DeleteKey(const std::string& key) {
  values_.erase(key);
  Commit(!database_ || database_->Delete(key), "delete", &key);
}

void PrefsStore::DeleteAll() {
  values_.clear();
  Commit(!database_ || database_->DeleteAll(), "delete every key", nullptr);
}

void PrefsStore::Commit(bool committed, const char* action, const std::string* key) {
  lastWriteFailed_ = !committed;
  if (committed) return;
  const std::string subject = key ? std::string(action) + " \"" + *key + "\"" : action;
  Log::Error("the store could not " + subject + ": " + database_->lastError() + "; the change holds for this run only");
}

std::vector<PrefEntry> PrefsStore::All() const {
  std::vector<PrefEntry> all;
  all.reserve(values_.size());
  for (const auto& [key, entry] : values_) all.push_back(entry);
  std::sort(all.begin(), all.end(), [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
  return all;
}

}  // namespace pelloran
