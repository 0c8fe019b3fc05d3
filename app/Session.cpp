#include "app/Session.h"

#include <SDL2/SDL.h>
#include <sys/auxv.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"
#include "platform/services/purchase/SandboxSetup.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"
#include "platform/time/IsoDateText.h"
#include "platform/time/Time.h"

namespace pelloran {

namespace {

// The path the program was started by, as the kernel saw it: unlike argv[0] it names the file
// that was run, and it is relative only to the working directory the program started in.
std::filesystem::path StartedPath() {
  const auto* started = reinterpret_cast<const char*>(getauxval(AT_EXECFN));
  if (!started) return {};
  std::error_code error;
  const auto resolved = std::filesystem::canonical(started, error);
  return error ? std::filesystem::path() : resolved;
}

// SDL asks the system, which on Linux means /proc: a chroot or a container may not have it.
std::filesystem::path ExecutableDirectory() {
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
  }
  return StartedPath().parent_path();
}

// A driven run or a script is a test: unless told where, it must not touch the player's own store.
bool UsesTemporaryStore(const Options& options) {
  const char* dir = std::getenv("PELLORAN_DATA_DIR");
  return (options.drive || options.script) && !options.dataDir && !(dir && *dir);
}

// mkdtemp replaces the six X's in place, so pattern holds the real name afterwards; an empty path
// means failure.
std::filesystem::path NewTemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pelloran-store-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

std::string ContentDirectory() {
  if (const char* dir = std::getenv("PELLORAN_CONTENT_DIR"); dir && *dir) return dir;
  const auto executableDir = ExecutableDirectory();
  std::error_code error;
  for (const auto& candidate : {executableDir / "content", executableDir / PELLORAN_CONTENT_FROM_EXECUTABLE,
                                std::filesystem::path(PELLORAN_INSTALLED_CONTENT_DIR)}) {
    if (std::filesystem::is_directory(candidate / "scenes", error)) return candidate.lexically_normal().string();
  }
  return (executableDir / "content").string();
}

Session::Session(const Options& options) : options_(options) {}

Session::~Session() {
  // The engine goes first, while the store and the clock are still there. The store is released
  // before its directory is removed.
  Engine::Reset();
  Prefs::Use(nullptr);
  Time::Use(nullptr);
  store_.reset();
  if (temporaryDataDir_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(temporaryDataDir_, ignored);
}

std::optional<std::string> Session::DataDirOption() {
  if (!UsesTemporaryStore(options_)) return options_.dataDir;
  temporaryDataDir_ = NewTemporaryDirectory();
  if (temporaryDataDir_.empty()) {
    Log::Warning("no temporary store could be made; this run keeps its store in memory");
    return std::nullopt;
  }
  Log::Info("a test run without --data-dir starts on a fresh store in " + temporaryDataDir_.string());
  return temporaryDataDir_.string();
}

bool Session::Start(std::string& error) {
  if (options_.RunsHeadless()) {
    DateTime start = SystemClock().Now();
    if (options_.clock) {
      auto parsed = ParseIso(*options_.clock);
      if (!parsed) {
        error = "--clock needs an ISO 8601 date-time, got \"" + *options_.clock + "\"";
        return false;
      }
      start = *parsed;
    }
    clock_ = std::make_unique<VirtualClock>(start);
    Time::Use(clock_.get());
  }
  if (options_.seed) Random::Seed(*options_.seed);

  store_ = std::make_unique<PrefsStore>();
  const auto dataDir = DataDirOption();
  // If no temporary directory could be made, dataDir is empty although this is a test run, and the
  // condition below then skips Open.
  const auto storeDir = DataDirectory(dataDir);
  // When no file store opens, the store has said why and the game runs on in memory.
  if (dataDir || !UsesTemporaryStore(options_)) store_->Open(StoreFile(storeDir));
  Prefs::Use(store_.get());

  ClassState::ResetAll();
  Engine::Get().SetContentDirectory(ContentDirectory());
  if (!UseSandboxStore(storeDir, ContentDirectory(), options_.storeMode, error)) return false;
  if (!Engine::Get().LoadSceneNow(options_.scene, &error)) return false;
  return true;
}

}  // namespace pelloran
