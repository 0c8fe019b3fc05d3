/*
 * Pins what loading makes of rows that were put into the file with plain SQL. WriteRows turns the
 * case table into one script and runs it before a store opens the file, because the rows are
 * judged and logged on opening. Each case then says which entry should come out, if any, and
 * whether a warning names its key. In the type column 1 stands for int, 2 for float and 3 for
 * string.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "unit/store/StoreFixture.h"

namespace pelloran::testing {
namespace {

using StoreBadValuesTest = StoreFixture;

// The two outcomes are independent: a row can be read and still be warned about, as when a whole
// real is taken as an int.
struct StoredRowCase {
  const char* key;
  const char* typeAndValue;  // SQL for the type and value columns
  std::optional<PrefEntry> reads;
  bool warns;
};

// A neighbouring type is converted only when nothing is lost: 5.0 becomes the int 5, while 5.5 is
// dropped. 4294967296 is 2^32, which cut to 32 bits would read as 0, so it counts as absent. 1e300
// lies far beyond the largest float, about 3.4e38.
const StoredRowCase kRows[] = {
    {"goodInt", "1, 42", PrefEntry{.key = "goodInt", .type = PrefType::Int, .intValue = 42}, false},
    {"goodFloat", "2, 0.75", PrefEntry{.key = "goodFloat", .type = PrefType::Float, .floatValue = 0.75f}, false},
    {"goodString", "3, 'Player 7'", PrefEntry{.key = "goodString", .type = PrefType::String, .stringValue = "Player 7"},
     false},
    {"nullInt", "1, NULL", std::nullopt, true},
    {"nullString", "3, NULL", std::nullopt, true},
    {"textAsInt", "1, 'abc'", std::nullopt, true},
    {"wholeRealAsInt", "1, 5.0", PrefEntry{.key = "wholeRealAsInt", .type = PrefType::Int, .intValue = 5}, true},
    {"fractionAsInt", "1, 5.5", std::nullopt, true},
    {"intBeyondRange", "1, 4294967296", std::nullopt, true},
    {"realBeyondIntRange", "1, 1e12", std::nullopt, true},
    {"blobAsInt", "1, x'0102'", std::nullopt, true},
    {"integerAsFloat", "2, 3", PrefEntry{.key = "integerAsFloat", .type = PrefType::Float, .floatValue = 3.0f}, true},
    {"textAsFloat", "2, 'loud'", std::nullopt, true},
    {"realBeyondFloatRange", "2, 1e300", std::nullopt, true},
    {"numberAsString", "3, 42", std::nullopt, true},
    {"blobAsString", "3, x'00ff'", std::nullopt, true},
    {"unknownTypeCode", "9, 1", std::nullopt, true},
    {"textTypeCode", "'int', 1", std::nullopt, true},
};

// Rows no version of the game writes, in the loosest table layout the store accepts.
void WriteRows(const std::filesystem::path& file) {
  // The value column has no declared type, so SQLite stores each value as it is written; with an
  // INTEGER column 5.0 would already arrive as 5.
  std::string sql = "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value);";
  for (const StoredRowCase& row : kRows)
    sql += "INSERT INTO prefs VALUES('" + std::string(row.key) + "', " + row.typeAndValue + ");";
  // SQLite allows NULL in a primary key that is not an INTEGER one, so this row really lands in
  // the table.
  sql += "INSERT INTO prefs VALUES(NULL, 1, 1);";
  ExecSql(file, sql);
}

TEST_F(StoreBadValuesTest, UnusableRowsReadAsAbsentNeighbouringTypesAreConvertedAndEachIsLogged) {
  WriteRows(StorePath());
  auto store = OpenStore();
  for (const StoredRowCase& row : kRows) {
    SCOPED_TRACE(row.key);
    // The key is searched for with its quotes, so a longer key that contains it does not count.
    EXPECT_EQ(LogLinesWith({"warning: ", std::string("\"") + row.key + "\""}).size(), row.warns ? 1u : 0u);
    ASSERT_EQ(store->HasKey(row.key), row.reads.has_value());
    if (!row.reads) continue;
    const auto all = store->All();
    const auto entry = std::find_if(all.begin(), all.end(), [&](const PrefEntry& e) { return e.key == row.key; });
    ASSERT_NE(entry, all.end());
    EXPECT_EQ(entry->type, row.reads->type);
    // Values of the other types are compared too, so they must be left at their defaults.
    EXPECT_EQ(entry->intValue, row.reads->intValue);
    EXPECT_EQ(entry->floatValue, row.reads->floatValue);
    EXPECT_EQ(entry->stringValue, row.reads->stringValue);
  }
  EXPECT_EQ(LogLinesWith({"warning: ", "without a key"}).size(), 1u);
  // Bad rows alone cost a warning each and do not make the file count as corrupt.
  EXPECT_TRUE(LogLinesWith({"error: "}).empty());
}

TEST_F(StoreBadValuesTest, AWriteReplacesAnUnusableRow) {
  WriteRows(StorePath());
  // Each temporary store closes at the end of its statement, so the read below comes from the
  // file.
  OpenStore()->SetInt("textAsInt", 3);
  EXPECT_EQ(OpenStore()->GetInt("textAsInt"), 3);
}

}  // namespace
}  // namespace pelloran::testing
