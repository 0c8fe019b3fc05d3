/*
 * Picks the store's backend when the program is built: the desktop one, which gets the file, or
 * one in memory, for which the path is only logged.
 */
#include "platform/core/Log.h"
#include "platform/store/MemorySaveBackend.h"
#ifdef PELLORAN_DESKTOP_STORE
#include "platform/store/DesktopSaveBackend.h"
#endif

namespace pelloran {

std::unique_ptr<SaveBackend> SaveBackendFor(const std::filesystem::path& file) {
#ifdef PELLORAN_DESKTOP_STORE
  return std::make_unique<DesktopSaveBackend>(file);
#else
  Log::Warning("this build has no save file: " + file.string() +
               " is not used, and progress lasts until the game closes");
  // Without a vector this backend loads in mode Memory, so PrefsStore::Open returns false.
  return std::make_unique<MemorySaveBackend>();
#endif
}

}  // namespace pelloran
