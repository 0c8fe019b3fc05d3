#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/PrefEntry.h"

namespace pelloran {

// One change of the store: a value set, a key deleted, or every key deleted.
struct PrefChange {
  enum class Kind : uint8_t { Set = 1, Delete = 2, DeleteAll = 3 };
  Kind kind;
  PrefEntry entry;  // the value for Set; only the key for Delete
};

// The changes of one commit, numbered in the order they were made.
struct ChangeSet {
  uint64_t sequence = 0;
  std::vector<PrefChange> changes;
};

// The bytes of a change list, appended to `out`; DecodeChanges reads them back, or nothing when the
// bytes are not a whole list.
void EncodeChanges(const std::vector<PrefChange>& changes, std::string& out);
std::optional<std::vector<PrefChange>> DecodeChanges(const char* data, size_t size);
// A first look at bytes that may hold a change list, cheap enough for every 8-byte step of a scan
// past damage: false only when DecodeChanges would refuse them.
bool StartsLikeChanges(const char* data, size_t size);

// Applies a change to values in memory, as the store's map holds them.
template <class Map>
void ApplyChange(const PrefChange& change, Map& values) {
  switch (change.kind) {
    case PrefChange::Kind::Set:
      values.insert_or_assign(change.entry.key, change.entry);
      break;
    case PrefChange::Kind::Delete:
      values.erase(change.entry.key);
      break;
    case PrefChange::Kind::DeleteAll:
      values.clear();
      break;
  }
}

template <class Map>
void ApplyChanges(const std::vector<PrefChange>& changes, Map& values) {
  for (const PrefChange& change : changes) ApplyChange(change, values);
}

}  // namespace pelloran
