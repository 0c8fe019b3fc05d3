#include "platform/store/Journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "platform/core/RegularFile.h"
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
constexpr size_t kRecordAlignment = 8;

size_t Padded(size_t size) { return (size + kRecordAlignment - 1) & ~(kRecordAlignment - 1); }

uint32_t Checksum(uint32_t size, uint64_t sequence, const char* payload) {
  uint32_t crc = Crc32(&size, sizeof size);
  crc = Crc32(&sequence, sizeof sequence, crc);
  return Crc32(payload, size, crc);
}

struct FoundRecord {
  ChangeSet set;
  size_t end;  // offset in its half just past the record
};

// The records of one half: its run, from the start, and whether damage cut the run's end.
struct HalfScan {
  std::vector<FoundRecord> records;
  bool damagedEnd = false;
};

// A whole record at `offset` of a half numbered `least` or later, or nothing.
std::optional<FoundRecord> RecordAt(const char* half, size_t offset, uint64_t least) {
  RecordHeader header;
  std::memcpy(&header, half + offset, kHeaderBytes);
  if (header.size == 0 || header.size > Journal::kHalfBytes - offset - kHeaderBytes || header.sequence < least)
    return std::nullopt;
  const char* payload = half + offset + kHeaderBytes;
  if (!StartsLikeChanges(payload, header.size)) return std::nullopt;
  if (Checksum(header.size, header.sequence, payload) != header.checksum) return std::nullopt;
  auto changes = DecodeChanges(payload, header.size);
  if (!changes) return std::nullopt;
  return FoundRecord{{header.sequence, std::move(*changes)}, offset + Padded(kHeaderBytes + header.size)};
}

// A record that the store file already holds, passed by its header alone when the record after it
// goes on with the next number: a damaged size or number would not lead there, and a damaged payload
// costs nothing that the file lacks. Anything else is read and checked whole.
std::optional<FoundRecord> AppliedRecordAt(const char* half, size_t offset, uint64_t least, uint64_t applied) {
  RecordHeader header;
  std::memcpy(&header, half + offset, kHeaderBytes);
  if (header.size == 0 || header.size > Journal::kHalfBytes - offset - kHeaderBytes || header.sequence < least ||
      header.sequence > applied)
    return std::nullopt;
  const size_t end = offset + Padded(kHeaderBytes + header.size);
  if (end + kHeaderBytes > Journal::kHalfBytes) return std::nullopt;
  RecordHeader next;
  std::memcpy(&next, half + end, kHeaderBytes);
  if (next.size == 0 || next.sequence != header.sequence + 1) return std::nullopt;
  return FoundRecord{{header.sequence, {}}, end};
}

bool IsEndMark(const char* half, size_t offset) {
  uint32_t size;
  std::memcpy(&size, half + offset, sizeof size);
  return size == 0;
}

// The next record past damage: records sit on 8-byte boundaries, and one of the run is numbered
// above every record before it, while what an older run left further on is numbered below.
std::optional<FoundRecord> NextRecordAfter(const char* half, size_t offset, uint64_t least) {
  for (offset += kRecordAlignment; offset + kHeaderBytes <= Journal::kHalfBytes; offset += kRecordAlignment)
    if (auto record = RecordAt(half, offset, least)) return record;
  return std::nullopt;
}

// The run of records at the start of one half, read past any damaged record; those up to `applied`
// come back without their changes.
HalfScan ScanHalf(const char* half, uint64_t applied) {
  HalfScan scan;
  size_t offset = 0;
  while (offset + kHeaderBytes <= Journal::kHalfBytes) {
    const uint64_t least = scan.records.empty() ? 1 : scan.records.back().set.sequence + 1;
    auto record = AppliedRecordAt(half, offset, least, applied);
    if (!record) record = RecordAt(half, offset, least);
    if (!record) record = NextRecordAfter(half, offset, least);
    if (!record) {
      scan.damagedEnd = !IsEndMark(half, offset);
      break;
    }
    offset = record->end;
    scan.records.push_back(std::move(*record));
  }
  return scan;
}

// Where an unknown store file's records end: just before the newest unbroken run of records.
uint64_t BeforeNewestRun(const std::vector<FoundRecord>& sorted) {
  size_t first = sorted.size();
  while (first > 0 && (first == sorted.size() || sorted[first - 1].set.sequence + 1 == sorted[first].set.sequence))
    --first;
  return first < sorted.size() ? sorted[first].set.sequence - 1 : 0;
}

std::string Count(uint64_t count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// Records past `applied` from both halves, oldest first; with no `applied`, the newest unbroken run.
// A record that damage made unreadable is skipped and told of in `note`: the ones after it still count.
std::vector<ChangeSet> Pending(std::vector<FoundRecord> all, std::optional<uint64_t> applied, bool damagedAfterNewest,
                               std::string& note) {
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.set.sequence < b.set.sequence; });
  const uint64_t from = applied ? *applied : BeforeNewestRun(all);
  const uint64_t newest = all.empty() ? from : std::max(from, all.back().set.sequence);
  std::vector<ChangeSet> pending;
  uint64_t lost = 0;
  for (FoundRecord& record : all) {
    const uint64_t expected = pending.empty() ? from + 1 : pending.back().sequence + 1;
    if (record.set.sequence < expected) continue;
    lost += record.set.sequence - expected;
    pending.push_back(std::move(record.set));
  }
  if (lost)
    note = "journal lost " + Count(lost, "write") + " to damage (the store file holds up to record " +
           std::to_string(from) + ", the journal up to " + std::to_string(newest) + "); the others were kept";
  if (damagedAfterNewest && newest >= from)
    note += (note.empty() ? "journal lost " : ", and ") + std::string("the write after record ") +
            std::to_string(newest) + " to damage";
  return pending;
}

using HalfScans = std::array<HalfScan, 2>;

// With no `applied` (a store file rebuilt from a damaged one), every record is read and checked.
HalfScans ScanHalves(const char* map, std::optional<uint64_t> applied) {
  return {ScanHalf(map, applied.value_or(0)), ScanHalf(map + Journal::kHalfBytes, applied.value_or(0))};
}

uint64_t LastSequence(const HalfScan& scan) { return scan.records.empty() ? 0 : scan.records.back().set.sequence; }

std::vector<ChangeSet> PendingIn(HalfScans halves, std::optional<uint64_t> applied, std::string& note) {
  const HalfScan& newer = LastSequence(halves[1]) > LastSequence(halves[0]) ? halves[1] : halves[0];
  const bool damagedAfterNewest = newer.damagedEnd;
  std::vector<FoundRecord> all = std::move(halves[0].records);
  std::move(halves[1].records.begin(), halves[1].records.end(), std::back_inserter(all));
  return Pending(std::move(all), applied, damagedAfterNewest, note);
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
  // Only a file of our own can be mapped and locked.
  const int fd = OpenRegularFile(file, O_RDWR | O_CREAT, problem);
  if (fd < 0) return nullptr;
  // One run of the game at a time writes a store; a second one only reads it.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    problem = errno == EWOULDBLOCK ? "another run of the game has it open" : std::strerror(errno);
    close(fd);
    return nullptr;
  }
  // Every block is reserved, also in a file of full size whose blocks a sparse copy left out: a
  // write to a mapped page that the disk has no room for would kill the game.
  int error = posix_fallocate(fd, 0, kFileBytes);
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

std::vector<ChangeSet> Journal::Read(const std::filesystem::path& file, std::optional<uint64_t> applied,
                                     std::string& note) {
  std::string problem;
  auto bytes = ReadRegularFile(file, problem, kFileBytes);
  if (!bytes) {
    std::error_code unknown;
    if (std::filesystem::exists(file, unknown)) note = "journal " + file.string() + " cannot be read: " + problem;
    return {};
  }
  bytes->resize(kFileBytes, '\0');
  return PendingIn(ScanHalves(bytes->data(), applied), applied, note);
}

Journal::Journal(char* map, int lockedFd) : map_(map), lockedFd_(lockedFd) {}

Journal::~Journal() {
  munmap(map_, kFileBytes);
  close(lockedFd_);
}

std::vector<ChangeSet> Journal::Recover(std::optional<uint64_t> applied, std::string& note) {
  HalfScans halves = ScanHalves(map_, applied);
  uint64_t newest = applied.value_or(0);
  for (int half = 0; half < 2; ++half) {
    const HalfScan& scan = halves[static_cast<size_t>(half)];
    lastSequence_[half] = LastSequence(scan);
    if (lastSequence_[half] > newest) {
      newest = lastSequence_[half];
      half_ = half;
      offset_ = scan.records.back().end;
    }
  }
  nextSequence_ = newest + 1;
  // Until the writer has folded in the log that an earlier run may have left, no half is free.
  checkpointed_.store(0, std::memory_order_relaxed);
  return PendingIn(std::move(halves), applied, note);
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
  // The header goes in last, so that a kill in the middle leaves the end mark where the record starts.
  std::atomic_signal_fence(std::memory_order_release);
  std::memcpy(at, &header, kHeaderBytes);
  offset_ += bytes;
  lastSequence_[half_] = sequence;
  nextSequence_ = sequence + 1;
  return true;
}

}  // namespace pelloran
