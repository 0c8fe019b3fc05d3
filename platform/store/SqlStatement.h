#pragma once
#include <sqlite3.h>

#include <string>

namespace pelloran {

// A prepared statement that finalizes itself. status() is the result of preparing it, then of
// its last step.
class SqlStatement {
 public:
  SqlStatement(sqlite3* db, const char* sql);
  ~SqlStatement();
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;

  int status() const { return status_; }
  bool ok() const { return status_ == SQLITE_OK || status_ == SQLITE_ROW || status_ == SQLITE_DONE; }
  sqlite3_stmt* get() const { return statement_; }

  // Steps once: true while a row is ready; at the end status() is SQLITE_DONE, or the error.
  bool NextRow();
  // Runs a change to its end and makes the statement ready for the next bindings; true when committed.
  bool Run();
  // The first column of the first row as text ("" when there is none); the statement is done afterwards.
  std::string FirstText();

 private:
  sqlite3_stmt* statement_ = nullptr;
  int status_;
};

}  // namespace pelloran
