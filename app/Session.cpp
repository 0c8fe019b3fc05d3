#include "app/Session.h"

#include <cstdlib>

#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "platform/random/Random.h"
#include "platform/services/purchase/SandboxSetup.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"
#include "platform/time/IsoDateText.h"
#include "platform/time/Time.h"

namespace pelloran {

std::string ContentDirectory() {
  if (const char* dir = std::getenv("PELLORAN_CONTENT_DIR"); dir && *dir) return dir;
  return PELLORAN_CONTENT_DIR;
}

Session::Session(const Options& options) : options_(options) {}

Session::~Session() {
  Engine::Reset();
  Prefs::Use(nullptr);
  Time::Use(nullptr);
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
  const auto dataDir = DataDirectory(options_.dataDir);
  const auto file = StoreFile(dataDir);
  // When no file store opens, the store has said why and the game runs on in memory.
  store_->Open(file);
  Prefs::Use(store_.get());

  ClassState::ResetAll();
  Engine::Get().SetContentDirectory(ContentDirectory());
  if (!UseSandboxStore(dataDir, ContentDirectory(), options_.storeMode, error)) return false;
  if (!Engine::Get().LoadSceneNow(options_.scene, &error)) return false;
  return true;
}

}  // namespace pelloran
