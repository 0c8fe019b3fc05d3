#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreDatabase.h"

namespace pelloran {

struct SalvagedStore {
  std::vector<PrefEntry> rows;
  std::optional<uint64_t> applied;  // the last journal record the file held, when that still reads
};

// The rows that can still be read from a damaged store file, each key once. The file is read into
// memory and never changed; a file whose first page is garbled is read again under the first page
// of a fresh store of the same page size, as every store of this game keeps its table on page 2.
SalvagedStore SalvageStore(const std::filesystem::path& file);

// For a file that is not a readable store: puts its readable rows into a fresh store, having moved
// the file aside (it is never reset). The log says how many rows were kept.
StoreDatabase::Opening SalvageAndStartOver(const std::filesystem::path& file, const std::string& why);

}  // namespace pelloran
