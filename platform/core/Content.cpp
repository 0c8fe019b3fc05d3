/*
 * Serves content bytes and change stamps from disk or from memory, behind one process-wide current
 * source. DocumentCache reads through that source and compares its stamps to tell whether a parsed
 * document still holds, so switching sources also empties the cache.
 */
#include "platform/core/Content.h"

#include <sys/stat.h>

#include "platform/core/DocumentCache.h"
#include "platform/core/RegularFile.h"

namespace pelloran {
namespace {

int64_t Nanos(const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

std::optional<std::string> Unreadable(const std::string& path, std::string* error) {
  if (error) *error = path + ": cannot be read";
  return std::nullopt;
}

const ContentFiles& Files() {
  static const ContentFiles files;
  return files;
}

// Returns a reference to the pointer itself, so that Use can reseat it.
const ContentSource*& Current() {
  static const ContentSource* current = &Files();
  return current;
}

}  // namespace

std::optional<std::string> ContentFiles::Read(const std::string& path, std::string* error) const {
  std::string problem;
  auto bytes = ReadRegularFile(path, problem);
  return bytes ? bytes : Unreadable(path, error);
}

// stat follows symbolic links, so a link to a regular file gets its target's stamp; a directory
// gets none.
std::optional<ContentStamp> ContentFiles::StampOf(const std::string& path) const {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return ContentStamp{info.st_dev, info.st_ino, info.st_size, Nanos(info.st_mtim), Nanos(info.st_ctim)};
}

// One counter serves all paths and Remove leaves it alone, so a file removed and put back still
// gets a new version.
void ContentInMemory::Put(const std::string& path, std::string bytes) {
  files_[path] = File{std::move(bytes), ++versions_};
}

std::optional<std::string> ContentInMemory::Read(const std::string& path, std::string* error) const {
  const auto it = files_.find(path);
  if (it == files_.end()) return Unreadable(path, error);
  return it->second.bytes;
}

// Held bytes change only with a Put, which gives them a new version: the stamp never needs a second look.
std::optional<ContentStamp> ContentInMemory::StampOf(const std::string& path) const {
  const auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  // The version takes the inode's place; the zero times make the file look old to DocumentCache,
  // which can then go by the stamp alone.
  return ContentStamp{0, it->second.version, static_cast<int64_t>(it->second.bytes.size()), 0, 0};
}

void Content::Use(const ContentSource* source) {
  Current() = source ? source : &Files();
  DocumentCache::Clear();  // what was parsed came from the source before
}

const ContentSource& Content::Source() { return *Current(); }

}  // namespace pelloran
