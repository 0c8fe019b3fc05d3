/*
 * Turns one SQLite row into a preference entry, or into nothing when its key, type code or value
 * cannot be used. DecodeRow reads the key, then the type code, and hands the value column to the
 * decoder for that type. The decoders look at the SQL type actually stored, since SQLite does not
 * bind a column to one type. Whatever is dropped or converted leaves a warning, so a bad row costs
 * one key and not the whole load.
 */
#include "platform/store/StoredRow.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace pelloran {
namespace {

constexpr int kKeyColumn = 0;
constexpr int kTypeColumn = 1;
constexpr int kValueColumn = 2;

std::optional<PrefType> TypeOfCode(sqlite3_stmt* row) {
  // The stored type is tested first because sqlite3_column_int64 would convert other types,
  // turning the text "1" into a valid code.
  if (sqlite3_column_type(row, kTypeColumn) != SQLITE_INTEGER) return std::nullopt;
  for (PrefType type : {PrefType::Int, PrefType::Float, PrefType::String})
    if (sqlite3_column_int64(row, kTypeColumn) == TypeCode(type)) return type;
  return std::nullopt;
}

std::string SqlTypeName(int sqlType) {
  switch (sqlType) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a real number";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_BLOB:
      return "a blob";
  }
  return "NULL";
}

std::optional<PrefEntry> Absent(const std::string& key, const std::string& what) {
  Log::Warning("the store holds " + what + " for \"" + key + "\"; the key reads as absent");
  return std::nullopt;
}

PrefEntry Converted(PrefEntry entry, const std::string& what, const std::string& shown) {
  Log::Warning("the store holds " + what + " for \"" + entry.key + "\"; it reads as " + shown);
  return entry;
}

std::optional<PrefEntry> DecodeInt(const std::string& key, sqlite3_stmt* row) {
  // Asked before the value is read, as SQLite leaves the column type undefined after a conversion.
  const int sqlType = sqlite3_column_type(row, kValueColumn);
  if (sqlType == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_column_int64(row, kValueColumn);
    if (value < INT_MIN || value > INT_MAX) return Absent(key, "an int beyond the int range");
    return PrefEntry{.key = key, .type = PrefType::Int, .intValue = static_cast<int>(value)};
  }
  if (sqlType == SQLITE_FLOAT) {
    const double real = sqlite3_column_double(row, kValueColumn);
    // 3.0 passes and 3.5 does not. Infinity equals its own trunc but fails the range test, which
    // must come before the cast because casting a double outside the int range is undefined.
    if (std::trunc(real) != real || real < INT_MIN || real > INT_MAX) return Absent(key, "a real number as an int");
    const int value = static_cast<int>(real);
    return Converted({.key = key, .type = PrefType::Int, .intValue = value}, "a whole real number as an int",
                     std::to_string(value));
  }
  return Absent(key, SqlTypeName(sqlType) + " as an int");
}

std::optional<PrefEntry> DecodeFloat(const std::string& key, sqlite3_stmt* row) {
  const int sqlType = sqlite3_column_type(row, kValueColumn);
  if (sqlType == SQLITE_FLOAT) {
    const double real = sqlite3_column_double(row, kValueColumn);
    // A finite 1e39 is refused, while an infinity is let through, as float has one too.
    if (std::isfinite(real) && std::fabs(real) > FLT_MAX) return Absent(key, "a float beyond the float range");
    return PrefEntry{.key = key, .type = PrefType::Float, .floatValue = static_cast<float>(real)};
  }
  if (sqlType == SQLITE_INTEGER) {
    // Each 64-bit integer lies within the float range, but large ones lose precision: 16777217
    // becomes 16777216, and the warning shows the rounded value.
    const auto value = static_cast<float>(sqlite3_column_int64(row, kValueColumn));
    return Converted({.key = key, .type = PrefType::Float, .floatValue = value}, "an integer as a float",
                     std::to_string(value));
  }
  return Absent(key, SqlTypeName(sqlType) + " as a float");
}

std::optional<PrefEntry> DecodeString(const std::string& key, sqlite3_stmt* row) {
  const int sqlType = sqlite3_column_type(row, kValueColumn);
  if (sqlType != SQLITE_TEXT) return Absent(key, SqlTypeName(sqlType) + " as a string");
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, kValueColumn));
  // The length comes from SQLite, not from a terminator, so text with an embedded NUL stays whole.
  // sqlite3_column_bytes is called after sqlite3_column_text so that it counts the UTF-8 form.
  return PrefEntry{.key = key,
                   .type = PrefType::String,
                   .stringValue = std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, kValueColumn)))};
}

}  // namespace

// These numbers live in store files: renumbering them would make existing rows decode as another
// type or as absent.
int TypeCode(PrefType type) {
  switch (type) {
    case PrefType::Int:
      return 1;
    case PrefType::Float:
      return 2;
    case PrefType::String:
      break;
  }
  return 3;
}

std::optional<PrefEntry> DecodeRow(sqlite3_stmt* row) {
  // A NULL key gives a null pointer here; a numeric key is converted and read as its text.
  const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, kKeyColumn));
  if (!keyText) {
    Log::Warning("the store holds a row without a key; it is ignored");
    return std::nullopt;
  }
  const std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(row, kKeyColumn)));
  const auto type = TypeOfCode(row);
  if (!type) return Absent(key, "an unknown type");
  switch (*type) {
    case PrefType::Int:
      return DecodeInt(key, row);
    case PrefType::Float:
      return DecodeFloat(key, row);
    case PrefType::String:
      break;
  }
  return DecodeString(key, row);
}

}  // namespace pelloran
