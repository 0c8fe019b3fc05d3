#pragma once
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/Checkpointer.h"
#include "platform/store/PrefsStore.h"
#include "platform/store/SqlStatement.h"
#include "platform/store/StoreSchema.h"

namespace pelloran {

// One store file, open for the whole run: the writing connection with its prepared statements,
// and the checkpointer beside it. Every change is one autocommit statement.
class StoreDatabase {
 public:
  struct Opening {
    std::unique_ptr<StoreDatabase> database;
    std::vector<PrefEntry> entries;  // everything the file holds, loaded at once
    StoreCheck check;                // why there is no database
  };

  // A file that is not a store comes back NotAStore and is left as it was found.
  static Opening Open(const std::filesystem::path& file);
  ~StoreDatabase();
  StoreDatabase(const StoreDatabase&) = delete;
  StoreDatabase& operator=(const StoreDatabase&) = delete;

  bool Upsert(const PrefEntry& entry);
  bool Delete(const std::string& key);
  bool DeleteAll();
  const std::string& lastError() const { return lastError_; }

 private:
  struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
  };
  using Connection = std::unique_ptr<sqlite3, Closer>;

  StoreDatabase(Connection connection, const std::filesystem::path& file);
  bool Finish(SqlStatement& statement);

  Connection connection_;
  SqlStatement upsert_;
  SqlStatement delete_;
  SqlStatement deleteAll_;
  std::unique_ptr<Checkpointer> checkpointer_;
  std::string lastError_;
};

}  // namespace pelloran
