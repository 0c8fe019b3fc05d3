/*
 * Defines the tables of the store file and takes a connection through checking, setup and loading;
 * ReadValues does the checking and loading on read-only connections of its own. Each step returns
 * a StoreCheck, and the steps after a failure are skipped. InspectStore must run first: it turns
 * away foreign files and reports whether the database is empty, which tells PrepareStore to create
 * the prefs table. Failed separates damaged files from stores that are merely unavailable.
 */
#include "platform/store/StoreSchema.h"

#include <cctype>
#include <cstdio>

#include "platform/store/SqlStatement.h"
#include "platform/store/StoredRow.h"

namespace pelloran {
namespace {

// The value column has no declared type, so SQLite keeps an integer, a real or a text just as it
// was bound.
#define PELLORAN_CREATE_PREFS \
  "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID"
// The number of the last journal record that the file holds.
#define PELLORAN_CREATE_JOURNAL_STATE \
  "CREATE TABLE IF NOT EXISTS journal_state(id INTEGER PRIMARY KEY, applied INTEGER NOT NULL)"
constexpr const char* kCreateTable = PELLORAN_CREATE_PREFS;
constexpr const char* kCreateJournalState = PELLORAN_CREATE_JOURNAL_STATE;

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

// prefs has to stay first: the first table created gets page 2, where salvage relies on finding
// it.
const char* const kStoreTablesSql = PELLORAN_CREATE_PREFS ";" PELLORAN_CREATE_JOURNAL_STATE;

// Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and 779 &
// 0xff is 11, SQLITE_CORRUPT. The message is the connection's latest, so call this before anything
// else uses or closes the connection.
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
  // A missing table gives no rows, so the names stay empty and the file is refused. cid is the
  // column's position, so the order counts too: key,value,type would be refused.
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
    // Must precede the switch to write-ahead logging, after which the page size can no longer
    // change.
    if (StoreCheck check = Run(db, "PRAGMA page_size=1024", "setting it up"); check.failure != StoreFailure::None)
      return check;
  }
  SqlStatement wal(db, "PRAGMA journal_mode=WAL");
  // SQLite can answer a switch it cannot make with the mode that stays in force and no error, so
  // the name is checked as well as the status.
  const std::string mode = wal.FirstText();
  if (!wal.ok()) return Failed(db, wal.status(), "switching it to write-ahead logging");
  if (mode != "wal")
    return {StoreFailure::Unavailable, "it cannot use write-ahead logging (journal mode " + mode + ")"};
  // With a write-ahead log, NORMAL syncs at checkpoints and not at each commit. Automatic
  // checkpoints are off, so the log reaches the main file only through an explicit checkpoint or
  // the closing of the connection.
  StoreCheck check = Run(db, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0", "setting it up");
  if (check.failure == StoreFailure::None && empty) check = Run(db, kCreateTable, "creating the table");
  if (check.failure == StoreFailure::None) check = Run(db, kCreateJournalState, "creating the journal table");
  return check;
}

// Rows that DecodeRow gives nothing for are skipped. After an error midway, the rows read so far
// remain in entries.
StoreCheck LoadEntries(sqlite3* db, std::vector<PrefEntry>& entries) {
  SqlStatement rows(db, "SELECT key, type, value FROM prefs");
  while (rows.NextRow())
    if (auto entry = DecodeRow(rows.get())) entries.push_back(std::move(*entry));
  return rows.ok() ? StoreCheck{} : Failed(db, rows.status(), "loading its values");
}

StoreCheck LoadApplied(sqlite3* db, uint64_t& applied) {
  // A store opened only for reading may lack this table, since PrepareStore creates it. applied
  // then keeps the caller's value.
  SqlStatement exists(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'journal_state'");
  if (exists.FirstText() != "1") return exists.ok() ? StoreCheck{} : Failed(db, exists.status(), "reading its tables");
  SqlStatement row(db, "SELECT applied FROM journal_state WHERE id = 1");
  applied = row.NextRow() ? static_cast<uint64_t>(sqlite3_column_int64(row.get(), 0)) : 0;
  return row.ok() ? StoreCheck{} : Failed(db, row.status(), "reading its journal state");
}

namespace {

// A file name as a URI path: every byte that a URI gives a meaning to is escaped.
std::string UriPath(const std::filesystem::path& file) {
  std::string uri;
  // The unsigned type keeps bytes above 127 within what std::isalnum accepts. /data/a b?.db
  // becomes /data/a%20b%3F.db; left as it is, the question mark would start the URI's query.
  for (unsigned char c : std::filesystem::absolute(file).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.') {
      uri += static_cast<char>(c);
    } else {
      char escaped[4];
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      uri += escaped;
    }
  }
  return uri;
}

StoreCheck ReadWith(const std::string& uri, std::vector<PrefEntry>& entries, uint64_t& applied) {
  sqlite3* db = nullptr;
  const int opened = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  StoreCheck check = opened == SQLITE_OK ? StoreCheck{} : Failed(db, opened, "opening it to read");
  bool empty = false;
  // An empty database passes this check, but LoadEntries then finds no prefs table and the result
  // is Unavailable.
  if (check.failure == StoreFailure::None) check = InspectStore(db, empty);
  if (check.failure == StoreFailure::None) check = LoadEntries(db, entries);
  if (check.failure == StoreFailure::None) check = LoadApplied(db, applied);
  // Closed on failure too, as a failed open can still leave a handle. check holds its own copy of
  // the message by now.
  sqlite3_close_v2(db);
  return check;
}

}  // namespace

StoreCheck ReadValues(const std::filesystem::path& file, std::vector<PrefEntry>& entries, uint64_t& applied) {
  std::error_code unknown;
  if (!std::filesystem::is_regular_file(file, unknown)) return {StoreFailure::Unavailable, "there is no store file"};
  // Without the log's index file and no way to make one, SQLite can still read the main file as it
  // stands (the log's newest commits unseen: the journal brings those back).
  StoreCheck check = ReadWith("file:" + UriPath(file) + "?mode=ro", entries, applied);
  if (check.failure == StoreFailure::None) return check;
  // The first attempt may have stopped midway, and LoadEntries appends: without the clear, keys
  // could appear twice.
  entries.clear();
  applied = 0;
  return ReadWith("file:" + UriPath(file) + "?immutable=1", entries, applied);
}

}  // namespace pelloran
