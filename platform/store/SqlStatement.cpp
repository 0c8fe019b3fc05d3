#include "platform/store/SqlStatement.h"

namespace pelloran {

SqlStatement::SqlStatement(sqlite3* db, const char* sql)
    : status_(sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr)) {}

SqlStatement::~SqlStatement() { sqlite3_finalize(statement_); }

bool SqlStatement::NextRow() {
  if (!statement_) return false;
  status_ = sqlite3_step(statement_);
  return status_ == SQLITE_ROW;
}

bool SqlStatement::Run() {
  while (NextRow()) {
  }
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
  return status_ == SQLITE_DONE;
}

std::string SqlStatement::FirstText() {
  if (!NextRow()) return "";
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, 0));
  std::string first = text ? text : "";
  // A statement left on a row keeps its transaction open, and a pending journal-mode change waits for it.
  sqlite3_reset(statement_);
  return first;
}

}  // namespace pelloran
