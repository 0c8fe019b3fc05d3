/*
 * Rescues the rows of a damaged store file and starts a new store with them under the same path.
 * The file's bytes are loaded into memory and read as an in-memory SQLite database, first with
 * their own first page and then, where the file has at least two pages and a substitute can be
 * built, with that page replaced by one from a fresh store. The reading with more rows wins and
 * brings its own journal record number along. The damaged file is moved aside only after this
 * reading, since the new store is opened at the path it occupied.
 */
#include "platform/store/StoreSalvage.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "platform/core/Log.h"
#include "platform/store/MoveAside.h"
#include "platform/store/StoredRow.h"
#include "platform/time/Time.h"

namespace pelloran {
namespace {

using Rows = std::map<std::string, PrefEntry>;

// What a damaged file still gives: its rows, and the last journal record it holds when that reads.
struct Salvaged {
  Rows rows;
  std::optional<uint64_t> applied;
};

// Offsets in the header of a store file.
constexpr size_t kHeaderBytes = 100;
constexpr size_t kPageSizeAt = 16;
constexpr size_t kWriteVersionAt = 18;
constexpr size_t kReadVersionAt = 19;
constexpr size_t kPageCountAt = 28;
constexpr size_t kFreeListTrunkAt = 32;
constexpr size_t kFreeListCountAt = 36;
constexpr size_t kOurPageSize = 1024;

size_t PageSizeOf(const std::string& image) {
  if (image.size() < kHeaderBytes) return kOurPageSize;
  // The high byte comes first, so 04 00 gives 1024. The casts keep a byte of 0x80 or more from
  // turning negative.
  size_t size =
      static_cast<unsigned char>(image[kPageSizeAt]) << 8 | static_cast<unsigned char>(image[kPageSizeAt + 1]);
  // Two bytes cannot hold 65536, so the file format writes that size as 1.
  if (size == 1) size = 65536;
  // The mask test passes powers of two: 1024 & 1023 is 0, while a garbled 1000 leaves 992 and
  // falls back to kOurPageSize.
  const bool valid = size >= 512 && size <= 65536 && (size & (size - 1)) == 0;
  return valid ? size : kOurPageSize;
}

void PutBigEndian(std::string& image, size_t offset, uint32_t value) {
  // Fills from the last byte backwards, eight bits a turn: 260 becomes 00 00 01 04.
  for (int i = 3; i >= 0; --i, value >>= 8) image[offset + static_cast<size_t>(i)] = static_cast<char>(value & 0xff);
}

std::optional<uint64_t> ReadApplied(sqlite3* db) {
  SqlStatement row(db, "SELECT applied FROM journal_state WHERE id = 1");
  // No row means unknown, which is kept apart from a stored 0.
  if (!row.NextRow()) return std::nullopt;
  return static_cast<uint64_t>(sqlite3_column_int64(row.get(), 0));
}

// Every row a forward and a backward walk of the table reach before they meet the damage.
Salvaged ReadRows(std::string image) {
  Salvaged salvaged;
  Rows& rows = salvaged.rows;
  // The version bytes patched below lie inside the header, so a shorter image must leave first; a
  // file that could not be opened arrives empty and also ends here.
  if (image.size() < kHeaderBytes) return salvaged;
  // A memory image cannot use a write-ahead log: it is read in the plain journal mode.
  image[kWriteVersionAt] = image[kReadVersionAt] = 1;
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  auto* buffer = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
  if (buffer) std::memcpy(buffer, image.data(), image.size());
  const auto size = static_cast<sqlite3_int64>(image.size());
  // With FREEONCLOSE the buffer belongs to SQLite from this call on, even when the call fails, so
  // it is not freed here.
  if (buffer && sqlite3_deserialize(db, "main", buffer, size, size,
                                    SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) == SQLITE_OK) {
    for (const char* walk : {"SELECT key, type, value FROM prefs ORDER BY key ASC",
                             "SELECT key, type, value FROM prefs ORDER BY key DESC"}) {
      SqlStatement statement(db, walk);
      // With damage between keys f and k, the ascending walk gives the keys up to f and the
      // descending one those down to k. Keys reached by both stay single in the map.
      while (statement.NextRow())
        if (auto entry = DecodeRow(statement.get())) rows.insert_or_assign(entry->key, std::move(*entry));
    }
    salvaged.applied = ReadApplied(db);
  }
  sqlite3_close(db);
  return salvaged;
}

// The first page of a fresh store, made to describe the damaged file: its size, no free pages.
std::string FreshFirstPage(size_t pageSize, size_t pageCount) {
  sqlite3* db = nullptr;
  sqlite3_open(":memory:", &db);
  // The page size must be set before the first table is created, as it is fixed once the database
  // has content.
  const std::string sql = "PRAGMA page_size=" + std::to_string(pageSize) + ";" + kStoreTablesSql;
  sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_int64 size = 0;
  unsigned char* bytes = sqlite3_serialize(db, "main", &size, 0);
  std::string page;
  if (bytes && static_cast<size_t>(size) >= pageSize) page.assign(reinterpret_cast<char*>(bytes), pageSize);
  sqlite3_free(bytes);
  sqlite3_close(db);
  if (page.empty()) return page;
  // SQLite treats a page number beyond this count as corruption, so the small count of the fresh
  // store would hide the damaged file's later pages.
  PutBigEndian(page, kPageCountAt, static_cast<uint32_t>(pageCount));
  PutBigEndian(page, kFreeListTrunkAt, 0);
  PutBigEndian(page, kFreeListCountAt, 0);
  return page;
}

SalvagedStore Listed(Salvaged salvaged) {
  SalvagedStore store{{}, salvaged.applied};
  for (auto& [key, entry] : salvaged.rows) store.rows.push_back(std::move(entry));
  return store;
}

}  // namespace

SalvagedStore SalvageStore(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string image{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  Salvaged plain = ReadRows(image);
  const size_t pageSize = PageSizeOf(image);
  if (image.size() < 2 * pageSize) return Listed(std::move(plain));
  const std::string page = FreshFirstPage(pageSize, image.size() / pageSize);
  if (page.empty()) return Listed(std::move(plain));
  Salvaged underFreshPage = ReadRows(page + image.substr(pageSize));
  // On a tie the reading under the file's own first page is kept.
  return Listed(std::move(underFreshPage.rows.size() > plain.rows.size() ? underFreshPage : plain));
}

StoreDatabase::Opening SalvageAndStartOver(const std::filesystem::path& file, const std::string& why) {
  auto [rows, applied] = SalvageStore(file);
  std::string problem;
  const auto moved = MoveAside(file, Time::Now(), problem);
  if (!moved)
    return {nullptr, {}, 0, {StoreFailure::Unavailable, why + ", and it could not be moved aside: " + problem}};
  StoreDatabase::Opening opening = StoreDatabase::Open(file);
  // The kept rows are noted as holding the journal records the file held, so that the journal
  // brings back what came after them.
  ChangeSet kept{applied.value_or(0), {}};
  for (const PrefEntry& row : rows) kept.changes.push_back({PrefChange::Kind::Set, row});
  if (opening.database && !opening.database->Commit({kept}))
    Log::Error("the rows kept from the damaged store could not be saved: " + opening.database->lastError());
  Log::Error("the store file " + file.string() + " is not a readable store (" + why + "); " +
             std::to_string(rows.size()) +
             " rows that still read were kept in a new store, and the file was moved to " + moved->string());
  // Moved only now, because the commit and the row count in the log still needed the rows.
  opening.entries = std::move(rows);
  if (opening.database) opening.applied = applied;
  return opening;
}

}  // namespace pelloran
