#pragma once
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace pelloran {

// Opens a file of our own, never a directory, a pipe or a device that a path or a link may name
// (a pipe would block the game, a device never end). Non-blocking and closed on exec; -1 with the
// reason in `problem` otherwise.
int OpenRegularFile(const std::filesystem::path& file, int flags, std::string& problem);

// The bytes of a regular file, at most `most` of them, or nullopt with the reason in `problem`.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::string& problem,
                                           size_t most = std::numeric_limits<size_t>::max());

}  // namespace pelloran
