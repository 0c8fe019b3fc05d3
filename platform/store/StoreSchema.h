#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/PrefsStore.h"

namespace pelloran {

enum class StoreFailure { None, NotAStore, Unavailable };

struct StoreCheck {
  StoreFailure failure = StoreFailure::None;
  std::string problem;
};

// The tables of a new store, in the order it creates them.
extern const char* const kStoreTablesSql;

// The outcome of a failed SQLite call: a damaged or foreign file is NotAStore, anything else
// (no space, no permission, an I/O error) leaves the file alone as Unavailable.
StoreCheck Failed(sqlite3* db, int code, const std::string& doing);
// Reads the file without changing it: it must be whole and hold our table, or be empty (a new store).
StoreCheck InspectStore(sqlite3* db, bool& empty);
// Write-ahead logging, synchronous NORMAL, no automatic checkpoints; the table of a new store.
StoreCheck PrepareStore(sqlite3* db, bool empty);
StoreCheck LoadEntries(sqlite3* db, std::vector<PrefEntry>& entries);
// The last journal record the file holds; 0 in a file that never had one.
StoreCheck LoadApplied(sqlite3* db, uint64_t& applied);
// The values of a store file opened read-only: when it cannot be opened for writing.
StoreCheck ReadValues(const std::filesystem::path& file, std::vector<PrefEntry>& entries, uint64_t& applied);

}  // namespace pelloran
