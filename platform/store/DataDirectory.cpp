/*
 * Chooses the directory for the game's saved data and names the store file in it. The caller's
 * option comes first, then two environment variables, then a directory under the user's home.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {
namespace {

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to an empty text counts as not set, so the next choice is tried.
  if (!value || !*value) return std::nullopt;
  return value;
}

std::filesystem::path HomeDirectory() {
  if (auto home = Environment("HOME")) return *home;
  // Without HOME the user database is asked; failing that, the working directory serves.
  const passwd* user = getpwuid(getuid());
  return user && user->pw_dir ? user->pw_dir : ".";
}

}  // namespace

std::filesystem::path DataDirectory(const std::optional<std::string>& dataDirOption) {
  if (dataDirOption && !dataDirOption->empty()) return *dataDirOption;
  if (auto dir = Environment("PELLORAN_DATA_DIR")) return *dir;
  // A relative XDG_DATA_HOME is invalid and is ignored, as the base-directory rules ask.
  if (auto xdg = Environment("XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
    return std::filesystem::path(*xdg) / "pelloran";
  return HomeDirectory() / ".local" / "share" / "pelloran";
}

std::filesystem::path StoreFile(const std::filesystem::path& dataDir) {
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  // The path is returned even after a failure.
  if (error) Log::Error("the data directory " + dataDir.string() + " could not be created: " + error.message());
  return dataDir / "prefs.db";
}

}  // namespace pelloran
