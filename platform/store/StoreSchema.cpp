#include "platform/store/StoreSchema.h"

#include "platform/core/Log.h"
#include "platform/store/SqlStatement.h"
#include "platform/store/StoredRow.h"

namespace pelloran {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

std::string JoinedNames(SqlStatement& columns) {
  std::string names;
  while (columns.NextRow()) {
    if (!names.empty()) names += ",";
    names += reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
  }
  return names;
}

StoreCheck Run(sqlite3* db, const char* sql, const std::string& doing) {
  const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return code == SQLITE_OK ? StoreCheck{} : Failed(db, code, doing);
}

}  // namespace

StoreCheck Failed(sqlite3* db, int code, const std::string& doing) {
  const int primary = code & 0xff;
  const bool damaged = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
  return {damaged ? StoreFailure::NotAStore : StoreFailure::Unavailable, doing + ": " + sqlite3_errmsg(db)};
}

StoreCheck InspectStore(sqlite3* db, bool& empty) {
  SqlStatement check(db, "PRAGMA quick_check");
  const std::string verdict = check.FirstText();
  if (!check.ok()) return Failed(db, check.status(), "reading it");
  if (verdict != "ok") return {StoreFailure::NotAStore, "it fails the integrity check: " + verdict};
  SqlStatement objects(db, "SELECT count(*) FROM sqlite_schema");
  const std::string count = objects.FirstText();
  if (!objects.ok()) return Failed(db, objects.status(), "reading its tables");
  empty = count == "0";
  if (empty) return {};
  SqlStatement columns(db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
  const std::string names = JoinedNames(columns);
  if (!columns.ok()) return Failed(db, columns.status(), "reading its tables");
  if (names != "key,type,value")
    return {StoreFailure::NotAStore, "it is a database without the table prefs(key, type, value)"};
  return {};
}

StoreCheck PrepareStore(sqlite3* db, bool empty) {
  // The store holds a few hundred small values: small pages keep each commit's log frame small.
  if (empty) {
    if (StoreCheck check = Run(db, "PRAGMA page_size=1024", "setting it up"); check.failure != StoreFailure::None)
      return check;
  }
  SqlStatement wal(db, "PRAGMA journal_mode=WAL");
  const std::string mode = wal.FirstText();
  if (!wal.ok()) return Failed(db, wal.status(), "switching it to write-ahead logging");
  if (mode != "wal")
    return {StoreFailure::Unavailable, "it cannot use write-ahead logging (journal mode " + mode + ")"};
  StoreCheck check = Run(db, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0", "setting it up");
  if (check.failure == StoreFailure::None && empty) check = Run(db, kCreateTable, "creating the table");
  return check;
}

void StampLayout(sqlite3* db) {
  if (sqlite3_exec(db, "PRAGMA user_version=1", nullptr, nullptr, nullptr) == SQLITE_OK) return;
  Log::Error(std::string("the store cannot be written at start-up (") + sqlite3_errmsg(db) +
             "); its values are loaded, but changes may not be saved");
}

StoreCheck LoadEntries(sqlite3* db, std::vector<PrefEntry>& entries) {
  SqlStatement rows(db, "SELECT key, type, value FROM prefs");
  while (rows.NextRow())
    if (auto entry = DecodeRow(rows.get())) entries.push_back(std::move(*entry));
  return rows.ok() ? StoreCheck{} : Failed(db, rows.status(), "loading its values");
}

}  // namespace pelloran
