#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/PrefChange.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/SqlStatement.h"
#include "platform/store/StoreSchema.h"

namespace pelloran {

// One store file, open for the whole run on the store's writer thread: the connection with its
// prepared statements. Changes arrive in batches of journal records, each batch one transaction
// that also notes the last record it holds; the log is checkpointed and truncated from here too.
class StoreDatabase {
 public:
  struct Opening {
    std::unique_ptr<StoreDatabase> database;
    std::vector<PrefEntry> entries;  // everything the file holds, loaded at once
    // The last journal record the file holds; unknown in a store rebuilt from a damaged file that
    // no longer says.
    std::optional<uint64_t> applied = 0;
    StoreCheck check;  // why there is no database
  };

  // A file that is not a store comes back NotAStore and is left as it was found.
  static Opening Open(const std::filesystem::path& file);
  // Reads the values of a store that cannot be opened for writing; no database comes back.
  static Opening Read(const std::filesystem::path& file);
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  // Commits the sets in one transaction (each key's last change only); false, with nothing
  // changed, when it fails.
  bool Commit(const std::vector<ChangeSet>& sets);
  // Copies the log into the file and truncates it; false when it could not finish.
  bool Checkpoint();
  int logFrames() const { return logFrames_; }
  const std::string& lastError() const { return lastError_; }

 private:
  struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };
  using Connection = std::unique_ptr<sqlite3, Closer>;

  explicit StoreDatabase(Connection connection);
  static int OnLogWritten(void* self, sqlite3*, const char*, int frames);
  bool Apply(const PrefChange& change);
  bool Run(SqlStatement& statement);
  bool Fail();

  Connection connection_;
  SqlStatement begin_;
  SqlStatement commit_;
  SqlStatement rollback_;
  SqlStatement upsert_;
  SqlStatement delete_;
  SqlStatement deleteAll_;
  SqlStatement noteApplied_;
  int logFrames_ = 0;
  std::string lastError_;
};

}  // namespace pelloran
