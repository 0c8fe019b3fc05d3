/*
 * Reaches into a store's files from outside: one helper edits the database over a separate SQLite
 * connection, the other forks a child that makes changes under a zero file-size limit and reports
 * through its exit code.
 */
#include "unit/store/DesktopStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "unit/store/FileSizeLimit.h"

namespace pelloran::testing {

void ExecSql(const std::filesystem::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(code, SQLITE_OK) << (error ? error : "") << " in " << sql;
  sqlite3_free(error);
  sqlite3_close(db);
}

void WriteWhileTheDiskIsFullAndDie(const std::filesystem::path& file, const std::function<void(PrefsStore&)>& changes) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PrefsStore store;
    // Opening comes before the limit, so that only the changes meet the full disk.
    if (!store.Open(file)) _exit(3);
    const FileSizeLimit diskFull(0);
    changes(store);
    // Exit code 4 covers both a failed write and a flush that succeeded.
    _exit(store.LastWriteFailed() || store.Flush() ? 4 : 0);  // no destructor runs: as if killed
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace pelloran::testing
