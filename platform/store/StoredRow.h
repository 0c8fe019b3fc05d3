#pragma once
#include <sqlite3.h>

#include <optional>

#include "platform/store/PrefsStore.h"

namespace pelloran {

// The code written in the type column of the store file for each kind of value.
int TypeCode(PrefType type);

// The entry held by one row of "SELECT key, type, value". A row that holds no usable value reads
// as absent; a value of a neighbouring SQL type is converted. Both are logged with the key.
std::optional<PrefEntry> DecodeRow(sqlite3_stmt* row);

}  // namespace pelloran
