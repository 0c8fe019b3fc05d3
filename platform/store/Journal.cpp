#include "platform/store/Journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/store/Crc32.h"

namespace pelloran {
namespace {

constexpr size_t kFileBytes = 2 * Journal::kHalfBytes;

// Each record: payload size, checksum of the rest, sequence number, payload, padding to 8 bytes.
struct RecordHeader {
  uint32_t size;
  uint32_t checksum;
  uint64_t sequence;
};
constexpr size_t kHeaderBytes = sizeof(RecordHeader);

size_t Padded(size_t size) { return (size + 7) & ~size_t{7}; }

uint32_t Checksum(uint32_t size, uint64_t sequence, const char* payload) {
  uint32_t crc = Crc32(&size, sizeof size);
  crc = Crc32(&sequence, sizeof sequence, crc);
  return Crc32(payload, size, crc);
}

struct FoundRecord {
  ChangeSet set;
  size_t end;  // offset in its half just past the record
};

// The run of records at the start of one half.
std::vector<FoundRecord> ScanHalf(const char* half) {
  std::vector<FoundRecord> found;
  size_t offset = 0;
  while (offset + kHeaderBytes <= Journal::kHalfBytes) {
    RecordHeader header;
    std::memcpy(&header, half + offset, kHeaderBytes);
    if (header.size == 0 || header.size > Journal::kHalfBytes - offset - kHeaderBytes) break;
    if (!found.empty() && header.sequence != found.back().set.sequence + 1) break;
    const char* payload = half + offset + kHeaderBytes;
    if (Checksum(header.size, header.sequence, payload) != header.checksum) break;
    auto changes = DecodeChanges(payload, header.size);
    if (!changes) break;
    offset += Padded(kHeaderBytes + header.size);
    found.push_back({{header.sequence, std::move(*changes)}, offset});
  }
  return found;
}

// Records past `applied` from both halves, oldest first, up to the first gap.
std::vector<ChangeSet> Pending(std::vector<FoundRecord> all, uint64_t applied, std::string& note) {
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.set.sequence < b.set.sequence; });
  std::vector<ChangeSet> pending;
  size_t dropped = 0;
  for (FoundRecord& record : all) {
    if (record.set.sequence <= applied) continue;
    if (record.set.sequence == applied + pending.size() + 1 && dropped == 0)
      pending.push_back(std::move(record.set));
    else
      ++dropped;
  }
  if (dropped)
    note = std::to_string(dropped) + " journal records after a gap were dropped (the store file had " +
           std::to_string(applied + pending.size()) + ")";
  return pending;
}

std::vector<FoundRecord> ScanBoth(const char* map, size_t size) {
  std::vector<FoundRecord> all;
  for (size_t half = 0; half < 2 && (half + 1) * Journal::kHalfBytes <= size; ++half) {
    auto found = ScanHalf(map + half * Journal::kHalfBytes);
    std::move(found.begin(), found.end(), std::back_inserter(all));
  }
  return all;
}

// Takes each page's first-write fault now, at start-up, rather than in a frame: the mapping is
// populated for reading only, and the first write to a page of a file waits for the file system.
void PrepareForWriting(char* map) {
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  for (size_t offset = 0; offset < kFileBytes; offset += page) {
    volatile char* byte = map + offset;
    *byte = *byte;
  }
}

}  // namespace

std::unique_ptr<Journal> Journal::Open(const std::filesystem::path& file, std::string& problem) {
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    problem = std::strerror(errno);
    return nullptr;
  }
  // One run of the game at a time writes a store; a second one only reads it.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    problem = errno == EWOULDBLOCK ? "another run of the game has it open" : std::strerror(errno);
    close(fd);
    return nullptr;
  }
  struct stat status {};
  int error = fstat(fd, &status) == 0 ? 0 : errno;
  if (!error && static_cast<size_t>(status.st_size) < kFileBytes) error = posix_fallocate(fd, 0, kFileBytes);
  void* map = error ? MAP_FAILED : mmap(nullptr, kFileBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
  if (!error && map == MAP_FAILED) error = errno;
  if (error) {
    close(fd);
    problem = std::strerror(error);
    return nullptr;
  }
  PrepareForWriting(static_cast<char*>(map));
  return std::unique_ptr<Journal>(new Journal(static_cast<char*>(map), fd));
}

std::vector<ChangeSet> Journal::Read(const std::filesystem::path& file, uint64_t applied, std::string& note) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  bytes.resize(std::max(bytes.size(), kFileBytes), '\0');
  return Pending(ScanBoth(bytes.data(), kFileBytes), applied, note);
}

Journal::Journal(char* map, int lockedFd) : map_(map), lockedFd_(lockedFd) {}

Journal::~Journal() {
  munmap(map_, kFileBytes);
  close(lockedFd_);
}

std::vector<ChangeSet> Journal::Recover(uint64_t applied, std::string& note) {
  std::vector<FoundRecord> all;
  uint64_t newest = applied;
  for (int half = 0; half < 2; ++half) {
    auto found = ScanHalf(map_ + static_cast<size_t>(half) * kHalfBytes);
    lastSequence_[half] = found.empty() ? 0 : found.back().set.sequence;
    if (!found.empty() && found.back().set.sequence > newest) {
      newest = found.back().set.sequence;
      half_ = half;
      offset_ = found.back().end;
    }
    std::move(found.begin(), found.end(), std::back_inserter(all));
  }
  nextSequence_ = newest + 1;
  // Until the writer has folded in the log that an earlier run may have left, no half is free.
  checkpointed_.store(0, std::memory_order_relaxed);
  return Pending(std::move(all), applied, note);
}

bool Journal::Append(uint64_t sequence, const std::string& payload) {
  const size_t bytes = Padded(kHeaderBytes + payload.size());
  if (bytes + sizeof(uint32_t) > kHalfBytes) return false;
  if (offset_ + bytes + sizeof(uint32_t) > kHalfBytes) {
    const int other = 1 - half_;
    if (lastSequence_[other] > checkpointed_.load(std::memory_order_acquire)) return false;
    half_ = other;
    offset_ = 0;
  }
  char* at = map_ + static_cast<size_t>(half_) * kHalfBytes + offset_;
  const uint32_t end = 0;
  std::memcpy(at + bytes, &end, sizeof end);
  const RecordHeader header{static_cast<uint32_t>(payload.size()),
                            Checksum(static_cast<uint32_t>(payload.size()), sequence, payload.data()), sequence};
  std::memcpy(at + kHeaderBytes, payload.data(), payload.size());
  std::memcpy(at, &header, kHeaderBytes);
  offset_ += bytes;
  lastSequence_[half_] = sequence;
  nextSequence_ = sequence + 1;
  return true;
}

}  // namespace pelloran
