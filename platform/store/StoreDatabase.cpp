#include "platform/store/StoreDatabase.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/store/StoreSchema.h"
#include "platform/store/StoredRow.h"

namespace pelloran {
namespace {

// Only another process holding the file could make the writer wait; the checkpointer never does.
constexpr int kBusyTimeoutMs = 2000;

StoreDatabase::Opening Refused(sqlite3* db, const StoreCheck& check) {
  // A file we do not recognise is moved aside exactly as it was found: no checkpoint into it on close.
  if (db && check.failure == StoreFailure::NotAStore)
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return {nullptr, {}, check};
}

StoreCheck OpenAndLoad(sqlite3* db, std::vector<PrefEntry>& entries) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  bool empty = false;
  StoreCheck check = InspectStore(db, empty);
  if (check.failure == StoreFailure::None) check = PrepareStore(db, empty);
  if (check.failure == StoreFailure::None) check = LoadEntries(db, entries);
  if (check.failure == StoreFailure::None) StampLayout(db);
  return check;
}

void ReportFailedCheckpoint(const Checkpointer::Report& report) {
  if (report.code != SQLITE_OK && report.code != SQLITE_BUSY)
    Log::Warning("a background checkpoint of the store failed: " + report.message);
}

}  // namespace

StoreDatabase::Opening StoreDatabase::Open(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection connection(raw);
  if (opened != SQLITE_OK) return Refused(raw, Failed(raw, opened, "opening it"));
  Opening opening;
  const StoreCheck check = OpenAndLoad(raw, opening.entries);
  if (check.failure != StoreFailure::None) return Refused(raw, check);
  opening.database.reset(new StoreDatabase(std::move(connection), file));
  return opening;
}

StoreDatabase::StoreDatabase(Connection connection, const std::filesystem::path& file)
    : connection_(std::move(connection)),
      upsert_(connection_.get(),
              "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
              "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"),
      delete_(connection_.get(), "DELETE FROM prefs WHERE key = ?1"),
      deleteAll_(connection_.get(), "DELETE FROM prefs"),
      checkpointer_(Checkpointer::Start(file, connection_.get(), ReportFailedCheckpoint)) {
  if (checkpointer_) return;
  Log::Warning("the store has no background checkpoints (no second connection to " + file.string() +
               "); the writes checkpoint themselves");
  sqlite3_wal_autocheckpoint(connection_.get(), Checkpointer::kLogFramesPerCheckpoint);
}

StoreDatabase::~StoreDatabase() = default;

bool StoreDatabase::Upsert(const PrefEntry& entry) {
  if (entry.type == PrefType::Float && std::isnan(entry.floatValue)) {
    lastError_ = "a float that is not a number cannot be stored";
    return false;
  }
  sqlite3_stmt* statement = upsert_.get();
  sqlite3_bind_text(statement, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_STATIC);
  sqlite3_bind_int(statement, 2, TypeCode(entry.type));
  switch (entry.type) {
    case PrefType::Int: sqlite3_bind_int(statement, 3, entry.intValue); break;
    case PrefType::Float: sqlite3_bind_double(statement, 3, entry.floatValue); break;
    case PrefType::String:
      sqlite3_bind_text(statement, 3, entry.stringValue.data(), static_cast<int>(entry.stringValue.size()),
                        SQLITE_STATIC);
      break;
  }
  return Finish(upsert_);
}

bool StoreDatabase::Delete(const std::string& key) {
  sqlite3_bind_text(delete_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  return Finish(delete_);
}

bool StoreDatabase::DeleteAll() { return Finish(deleteAll_); }

bool StoreDatabase::Finish(SqlStatement& statement) {
  if (statement.Run()) return true;
  lastError_ = sqlite3_errmsg(connection_.get());
  return false;
}

}  // namespace pelloran
