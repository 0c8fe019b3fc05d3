#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "platform/time/DateTime.h"

namespace pelloran {

// Renames a store file that cannot be read, with its -wal and -shm files, to
// "<name>.corrupt-YYYYMMDD-HHMMSS" (plus "-2", "-3"... when that name is taken), so that the
// player's old data is kept for a later rescue. Nothing when it cannot be renamed (problem says why).
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, DateTime now, std::string& problem);

}  // namespace pelloran
