/*
 * Opens files by path, accepting only regular ones, and reads them whole or up to a byte limit,
 * reporting failures as text.
 */
#include "platform/core/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pelloran {

int OpenRegularFile(const std::filesystem::path& file, int flags, std::string& problem) {
  const int fd = open(file.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    problem = std::strerror(errno);
    return -1;
  }
  struct stat status {};
  // Checking the open descriptor, not the path, ensures that the file examined is the one later
  // read.
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    problem = "it is not a regular file";
    close(fd);
    return -1;
  }
  return fd;
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::string& problem, size_t most) {
  const int fd = OpenRegularFile(file, O_RDONLY, problem);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  while (bytes.size() < most) {
    const ssize_t got = read(fd, buffer, std::min(sizeof buffer, most - bytes.size()));
    // A signal interrupted the read before any data arrived, so it is simply tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) problem = std::strerror(errno);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  close(fd);
  // Any text in problem counts as failure, so callers must pass it in empty.
  if (!problem.empty()) return std::nullopt;
  return bytes;
}

}  // namespace pelloran
