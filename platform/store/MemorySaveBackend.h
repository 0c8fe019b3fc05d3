#pragma once
#include <vector>

#include "platform/store/SaveBackend.h"

namespace pelloran {

// A store that writes nothing anywhere: for tests, the simulator, and builds without a save file.
class MemorySaveBackend final : public SaveBackend {
 public:
  MemorySaveBackend() = default;  // keeps nothing: changes last for the run
  // Keeps every commit in `records`, which outlives the store, so that a later store loads them as
  // a restarted game would.
  explicit MemorySaveBackend(std::vector<ChangeSet>& records) : records_(&records) {}

  SavedState Load() override;
  bool Commit(ChangeSet record) override;
  bool Flush() override { return true; }
  StoreNotice notice() const override { return StoreNotice::None; }

 private:
  std::vector<ChangeSet>* records_ = nullptr;
};

}  // namespace pelloran
