#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/PrefChange.h"

namespace pelloran {

// The store's write journal: a file of fixed size, mapped into memory, that receives every commit as a
// checksummed record before the commit returns. Writing it is a copy into memory, no system call; the
// kernel owns the pages, so a killed process loses nothing that was copied.
//
// The file has two halves used in turn. A record is appended to the current half; when it does not
// fit, the other half is started over, but only once every record in it is in the store file itself
// (Checkpointed). Each half holds one run of rising sequence numbers from its start, ended by a zero
// word; what follows is an older run, numbered lower. A record whose checksum fails is damage: the
// run goes on at the next whole record numbered above it, and the records lost are told of.
class Journal {
 public:
  static constexpr size_t kHalfBytes = 2 * 1024 * 1024;

  // Opens the file, creating it and reserving its blocks (so that writing the mapping never needs
  // space the disk may not have), and locks it for this run. Nothing, with the reason, when it cannot:
  // also when the path names no regular file (a directory, a pipe, a device).
  static std::unique_ptr<Journal> Open(const std::filesystem::path& file, std::string& problem);
  // The records a journal file holds past `applied`, without opening it for writing.
  static std::vector<ChangeSet> Read(const std::filesystem::path& file, std::optional<uint64_t> applied,
                                     std::string& note);
  ~Journal();
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  // The records past `applied`, oldest first; appends go on after the newest record found. Without
  // `applied` (a store file rebuilt from a damaged one), the newest unbroken run of records. `note`
  // tells how many writes damage cost: records that could not be read while later ones could.
  std::vector<ChangeSet> Recover(std::optional<uint64_t> applied, std::string& note);
  // The number after every record the file holds (or `applied`).
  uint64_t NextSequence() const { return nextSequence_; }

  // Main thread: false when neither half has room, and the record is not in the journal.
  bool Append(uint64_t sequence, const std::string& payload);
  // Writer thread: every record up to `sequence` is in the store file.
  void Checkpointed(uint64_t sequence) { checkpointed_.store(sequence, std::memory_order_release); }

 private:
  Journal(char* map, int lockedFd);

  char* map_;
  int lockedFd_;  // holds the lock that keeps a second run out
  int half_ = 0;
  size_t offset_ = 0;
  uint64_t lastSequence_[2] = {0, 0};
  uint64_t nextSequence_ = 1;
  std::atomic<uint64_t> checkpointed_{0};
};

}  // namespace pelloran
