#include "platform/store/StoreDatabase.h"

#include <map>
#include <optional>

#include "platform/store/StoreSchema.h"
#include "platform/store/StoredRow.h"

namespace pelloran {
namespace {

// Only another process holding the file could make the writer wait.
constexpr int kBusyTimeoutMs = 2000;

// Open's Connection closes the handle only after this result is built, so the setting made here
// still governs that close.
StoreDatabase::Opening Refused(sqlite3* db, const StoreCheck& check) {
  // A file we do not recognise is moved aside exactly as it was found: no checkpoint into it on close.
  if (db && check.failure == StoreFailure::NotAStore)
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return {nullptr, {}, 0, check};
}

StoreCheck OpenAndLoad(sqlite3* db, StoreDatabase::Opening& opening) {
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // One connection writes the store for the whole run: the log's index lives in its memory, not in
  // a -shm file, so that a start with the disk full still opens the store (and saves once there is room).
  if (sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
    return Failed(db, sqlite3_errcode(db), "locking it");
  bool empty = false;
  StoreCheck check = InspectStore(db, empty);
  if (check.failure == StoreFailure::None) check = PrepareStore(db, empty);
  if (check.failure == StoreFailure::None) check = LoadEntries(db, opening.entries);
  if (check.failure == StoreFailure::None) check = LoadApplied(db, *opening.applied);
  return check;
}

// Each key's last change of the batch; a deletion of every key first when the batch has one.
struct Coalesced {
  bool deleteAll = false;
  std::map<std::string, const PrefChange*> last;
};

// The sets must come in journal order. Given a=1, a deletion of every key, b=2 and b=3, the result
// is deleteAll with only b=3. The pointers lead into the caller's sets, which must outlive the
// result.
Coalesced Coalesce(const std::vector<ChangeSet>& sets) {
  Coalesced batch;
  for (const ChangeSet& set : sets) {
    for (const PrefChange& change : set.changes) {
      if (change.kind == PrefChange::Kind::DeleteAll) {
        batch.deleteAll = true;
        batch.last.clear();
      } else {
        batch.last[change.entry.key] = &change;
      }
    }
  }
  return batch;
}

// SQLite reads a name that begins with "file:" as a URI: a relative name goes from "./", so that a
// data directory named like that is still a directory.
std::string PlainPath(const std::filesystem::path& file) {
  return file.is_relative() ? (std::filesystem::path(".") / file).string() : file.string();
}

}  // namespace

StoreDatabase::Opening StoreDatabase::Open(const std::filesystem::path& file) {
  sqlite3* raw = nullptr;
  const int opened =
      sqlite3_open_v2(PlainPath(file).c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Connection connection(raw);
  if (opened != SQLITE_OK) return Refused(raw, Failed(raw, opened, "opening it"));
  Opening opening;
  const StoreCheck check = OpenAndLoad(raw, opening);
  if (check.failure != StoreFailure::None) return Refused(raw, check);
  opening.database.reset(new StoreDatabase(std::move(connection)));
  return opening;
}

StoreDatabase::Opening StoreDatabase::Read(const std::filesystem::path& file) {
  Opening opening;
  opening.check = ReadValues(file, opening.entries, *opening.applied);
  return opening;
}

// The tables must exist by now, or the statements cannot be prepared. The statements are declared
// after connection_, so they are finalized before it closes.
StoreDatabase::StoreDatabase(Connection connection)
    : connection_(std::move(connection)),
      begin_(connection_.get(), "BEGIN IMMEDIATE"),
      commit_(connection_.get(), "COMMIT"),
      rollback_(connection_.get(), "ROLLBACK"),
      upsert_(connection_.get(),
              "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
              "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"),
      delete_(connection_.get(), "DELETE FROM prefs WHERE key = ?1"),
      deleteAll_(connection_.get(), "DELETE FROM prefs"),
      noteApplied_(connection_.get(),
                   "INSERT INTO journal_state(id, applied) VALUES(1, ?1) "
                   "ON CONFLICT(id) DO UPDATE SET applied = excluded.applied") {
  sqlite3_wal_hook(connection_.get(), &StoreDatabase::OnLogWritten, this);
}

StoreDatabase::~StoreDatabase() { sqlite3_wal_hook(connection_.get(), nullptr, nullptr); }

// SQLite passes the total number of frames now in the log, hence an assignment and not a sum. A
// result other than SQLITE_OK would make the commit statement report an error although the commit
// stands.
int StoreDatabase::OnLogWritten(void* self, sqlite3*, const char*, int frames) {
  static_cast<StoreDatabase*>(self)->logFrames_ = frames;
  return SQLITE_OK;
}

bool StoreDatabase::Commit(const std::vector<ChangeSet>& sets) {
  if (sets.empty()) return true;
  const Coalesced batch = Coalesce(sets);
  if (!Run(begin_)) return false;
  bool ok = !batch.deleteAll || Run(deleteAll_);
  for (auto it = batch.last.begin(); ok && it != batch.last.end(); ++it) ok = Apply(*it->second);
  if (ok) {
    // Sets 7 and 8 leave applied at 8, in the same transaction as their values.
    sqlite3_bind_int64(noteApplied_.get(), 1, static_cast<sqlite3_int64>(sets.back().sequence));
    ok = Run(noteApplied_) && Run(commit_);
  }
  if (ok) return true;
  // A failing rollback would overwrite lastError_, so the first error is put back for the caller.
  // SQLite ends the transaction itself after some errors, and a ROLLBACK would then fail, hence
  // the autocommit test.
  const std::string error = lastError_;
  if (!sqlite3_get_autocommit(connection_.get())) Run(rollback_);
  lastError_ = error;
  return false;
}

bool StoreDatabase::Apply(const PrefChange& change) {
  const PrefEntry& entry = change.entry;
  if (change.kind == PrefChange::Kind::Delete) {
    // SQLITE_STATIC makes SQLite read the key's bytes in place. They belong to the caller's sets
    // and stay put until Run has finished and cleared the bindings.
    sqlite3_bind_text(delete_.get(), 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_STATIC);
    return Run(delete_);
  }
  sqlite3_stmt* statement = upsert_.get();
  sqlite3_bind_text(statement, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_STATIC);
  sqlite3_bind_int(statement, 2, TypeCode(entry.type));
  switch (entry.type) {
    case PrefType::Int:
      sqlite3_bind_int(statement, 3, entry.intValue);
      break;
    case PrefType::Float:
      sqlite3_bind_double(statement, 3, entry.floatValue);
      break;
    case PrefType::String:
      sqlite3_bind_text(statement, 3, entry.stringValue.data(), static_cast<int>(entry.stringValue.size()),
                        SQLITE_STATIC);
      break;
  }
  return Run(upsert_);
}

bool StoreDatabase::Checkpoint() {
  int log = 0;
  int copied = 0;
  const int code = sqlite3_wal_checkpoint_v2(connection_.get(), "main", SQLITE_CHECKPOINT_TRUNCATE, &log, &copied);
  if (code != SQLITE_OK) return Fail();
  // The hook runs on commits, not on checkpoints, so the count is reset by hand.
  logFrames_ = 0;
  return true;
}

bool StoreDatabase::Run(SqlStatement& statement) { return statement.Run() || Fail(); }

// Must directly follow the failure, before another call on the connection replaces the message.
bool StoreDatabase::Fail() {
  lastError_ = sqlite3_errmsg(connection_.get());
  return false;
}

}  // namespace pelloran
