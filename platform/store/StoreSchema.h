#pragma once
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/store/PrefsStore.h"

namespace pelloran {

enum class StoreFailure { None, NotAStore, Unavailable };

struct StoreCheck {
  StoreFailure failure = StoreFailure::None;
  std::string problem;
};

// The outcome of a failed SQLite call: a damaged or foreign file is NotAStore, anything else
// (no space, no permission, an I/O error) leaves the file alone as Unavailable.
StoreCheck Failed(sqlite3* db, int code, const std::string& doing);
// Reads the file without changing it: it must be whole and hold our table, or be empty (a new store).
StoreCheck InspectStore(sqlite3* db, bool& empty);
// Write-ahead logging, synchronous NORMAL, no automatic checkpoints; the table of a new store.
StoreCheck PrepareStore(sqlite3* db, bool empty);
StoreCheck LoadEntries(sqlite3* db, std::vector<PrefEntry>& entries);
// Writes the layout version. Committing once at start-up creates the log file now rather than in
// the game's first write. A store that cannot be written still gives the player's values (logged).
void StampLayout(sqlite3* db);

}  // namespace pelloran
