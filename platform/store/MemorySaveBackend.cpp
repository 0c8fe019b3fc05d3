/*
 * Gives a store its earlier commits back as a replay from the caller's vector, and appends new
 * ones to it.
 */
#include "platform/store/MemorySaveBackend.h"

namespace pelloran {

SavedState MemorySaveBackend::Load() {
  // The default state has mode Memory, in which PrefsStore hands over no commits, so Commit does
  // not meet a null records_.
  if (!records_) return {};
  const uint64_t next = records_->empty() ? 1 : records_->back().sequence + 1;
  return {.entries = {}, .replay = *records_, .nextSequence = next, .mode = SaveMode::Saving};
}

bool MemorySaveBackend::Commit(ChangeSet record) {
  records_->push_back(std::move(record));
  return true;
}

}  // namespace pelloran
