#include "platform/core/DocumentCache.h"

#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/core/Content.h"

namespace pelloran {
namespace {

using Json = nlohmann::json;

// Tests write files into fresh temporary folders; beyond this many files the cache starts afresh.
constexpr size_t kMaxEntries = 1024;
// Copying and printing a document recurse once per level; the game's files stay below 20 levels.
constexpr int kMaxNesting = 256;

struct TooDeep {};

// The parser keeps its own depth, so a deeper document is refused before anything recurses into it.
bool RefuseDeep(int depth, Json::parse_event_t, const Json&) {
  if (depth > kMaxNesting) throw TooDeep{};
  return true;
}

// The document, or why the text is none.
DocumentCache::Document Parse(const std::string& text) {
  try {
    return {std::make_shared<const Json>(Json::parse(text, RefuseDeep)), ""};
  } catch (const Json::exception& e) {  // a syntax fault, or a number beyond a double's range
    return {nullptr, std::string("is not valid JSON: ") + e.what()};
  } catch (const TooDeep&) {
    return {nullptr, "nests deeper than " + std::to_string(kMaxNesting) + " levels"};
  }
}

int64_t NowNanos() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Entry {
  ContentStamp stamp;
  std::string text;
  std::shared_ptr<const Json> json;
  bool settled;  // written long enough before it was read that its stamp alone tells a change
};

struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, Entry> entries;
  int64_t settledNanos = DocumentCache::kSettledAge.count();
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

bool Settled(const Cache& cache, const ContentStamp& stamp, int64_t readAt) {
  return readAt - std::max(stamp.modified, stamp.changed) > cache.settledNanos;
}

// Reads and parses the file, or keeps what was parsed when its bytes are the same.
DocumentCache::Document Refresh(Cache& cache, const std::string& key, const ContentStamp& stamp) {
  const int64_t readAt = NowNanos();
  const auto text = Content::Read(key, nullptr);
  if (!text) {
    cache.entries.erase(key);
    return {nullptr, "cannot be read"};
  }
  const auto it = cache.entries.find(key);
  if (it != cache.entries.end() && it->second.text == *text) {
    it->second.stamp = stamp;
    it->second.settled = Settled(cache, stamp, readAt);
    return {it->second.json, ""};
  }
  auto document = Parse(*text);
  if (!document.json) {
    cache.entries.erase(key);
    return document;
  }
  if (cache.entries.size() >= kMaxEntries) cache.entries.clear();
  cache.entries[key] = Entry{stamp, *text, document.json, Settled(cache, stamp, readAt)};
  return document;
}

}  // namespace

DocumentCache::Document DocumentCache::Read(const std::filesystem::path& file) {
  Cache& cache = TheCache();
  const std::lock_guard lock(cache.mutex);
  const std::string key = file.string();
  // The stamp is taken before the bytes are read, so that a write in between shows as a change next time.
  const auto stamp = Content::Source().StampOf(key);
  if (!stamp) {
    cache.entries.erase(key);
    return {nullptr, "cannot be read"};
  }
  const auto it = cache.entries.find(key);
  if (it != cache.entries.end() && it->second.settled && it->second.stamp == *stamp) return {it->second.json, ""};
  return Refresh(cache, key, *stamp);
}

void DocumentCache::Clear() {
  Cache& cache = TheCache();
  const std::lock_guard lock(cache.mutex);
  cache.entries.clear();
}

void DocumentCache::SetSettledAge(std::chrono::nanoseconds age) {
  Cache& cache = TheCache();
  const std::lock_guard lock(cache.mutex);
  cache.settledNanos = age.count();
}

}  // namespace pelloran
