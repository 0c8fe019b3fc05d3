#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/store/KillPoint.h"
#include "platform/store/SaveBackend.h"

namespace pelloran {

class Journal;
class StoreDatabase;
class StoreWriter;

// The store file in SQLite, with a memory-mapped journal in front of it: each commit is copied into
// the journal before the call returns, which a killed process cannot lose, and a writer thread puts
// it into the file soon after, so the game's thread makes no system call to save.
class DesktopSaveBackend final : public SaveBackend {
 public:
  explicit DesktopSaveBackend(std::filesystem::path file);
  ~DesktopSaveBackend() override;

  // A damaged file gives up the rows that still read, which go into a fresh store before it is moved
  // aside. A store that cannot be opened for writing is read, so the player sees their progress.
  SavedState Load() override;
  bool Commit(ChangeSet record) override;
  bool Flush() override;
  StoreNotice notice() const override { return notice_.load(std::memory_order_acquire); }

 private:
  SavedState StartSaving(std::unique_ptr<StoreDatabase> database, std::vector<PrefEntry> entries,
                         std::optional<uint64_t> applied);
  SavedState ReadOnly(const std::string& why);
  void TellOfLostWrites(const std::string& note);
  void OnHealth(bool saving, const std::string& problem);
  bool Journaled(const ChangeSet& record);

  std::filesystem::path file_;
  std::unique_ptr<Journal> journal_;
  std::unique_ptr<StoreWriter> writer_;  // declared after the journal, so it ends first
  std::string payload_;                  // reused for each record's bytes
  uint64_t unjournaledUpTo_ = 0;         // the journal takes records again once the writer has saved this one
  bool journalFull_ = false;
  std::atomic<StoreNotice> notice_{StoreNotice::None};
  KillPoint killPoint_;
};

}  // namespace pelloran
