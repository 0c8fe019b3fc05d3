#include "support/EngineFixture.h"

#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "platform/core/Events.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"
#include "platform/services/purchase/PurchaseService.h"

namespace pelloran::testing {

void EngineFixture::SetUp() {
  Engine::Reset();
  store_ = std::make_unique<PrefsStore>();
  Prefs::Use(store_.get());
  clock_ = std::make_unique<VirtualClock>(StartTime());
  Time::Use(clock_.get());
  Random::ClearQueue();
  Random::Seed(12345);
  ClassState::ResetAll();
  PurchaseService::Use(nullptr);
  driver_ = std::make_unique<Driver>(*clock_);
  UseGameContent();
  Log::TakeLines();
  PlatformEvents::Take();
}

void EngineFixture::TearDown() {
  Engine::Reset();
  Prefs::Use(nullptr);
  Time::Use(nullptr);
  Random::ClearQueue();
}

void EngineFixture::UseGameContent() { Engine::Get().SetContentDirectory(PELLORAN_CONTENT_DIR); }

void EngineFixture::UseTestContent() { Engine::Get().SetContentDirectory(PELLORAN_TEST_DATA_DIR); }

void EngineFixture::LoadScene(const std::string& name) {
  std::string error;
  ASSERT_TRUE(Engine::Get().LoadSceneNow(name, &error)) << error;
}

}  // namespace pelloran::testing
