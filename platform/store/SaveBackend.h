#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/store/PrefChange.h"
#include "platform/store/PrefEntry.h"

namespace pelloran {

// What the player is told about saving; None while all is well. WritesLost: at start-up, damage
// to the saved changes cost some of them.
enum class StoreNotice { None, CannotSaveNow, SavedAgain, ReadOnly, NoStore, WritesLost };

// How the commits of a loaded store fare.
enum class SaveMode {
  Memory,   // nothing is kept: a change is done once the store holds it
  Saving,   // every commit goes to the backend
  Refused,  // nothing can be written: changes last for this run, and each commit is a failed write
};

// What a backend finds when the store opens: the saved values, then the commits to replay over them.
struct SavedState {
  std::vector<PrefEntry> entries;
  std::vector<ChangeSet> replay;
  uint64_t nextSequence = 1;
  SaveMode mode = SaveMode::Memory;
};

// Where a store keeps the player's progress. Whatever the host, a backend keeps its promises: a
// commit it calls safe survives a kill of the game, and comes back whole or not at all; damaged
// saves give up what still reads, and what could not be saved is reported and tried again.
class SaveBackend {
 public:
  virtual ~SaveBackend() = default;  // saves what it can of what is pending
  virtual SavedState Load() = 0;
  // One commit, numbered in order; true when it is safe against a kill of the game.
  virtual bool Commit(ChangeSet record) = 0;
  // Waits until everything committed so far has been tried; true when all of it is kept.
  virtual bool Flush() = 0;
  // May change on another thread of the backend.
  virtual StoreNotice notice() const = 0;
};

// The backend of this build for a store at `file`: the desktop one, or memory where it is left out.
std::unique_ptr<SaveBackend> SaveBackendFor(const std::filesystem::path& file);

}  // namespace pelloran
