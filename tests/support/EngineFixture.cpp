/*
 * Builds the world a test runs in: the services are reset first, then the test's own store and
 * clock go into Prefs and Time, and the driver is made on that clock. Content is set last, before
 * a test loads a scene.
 */
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include "account/StorageKeys.h"
#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "platform/time/IsoDateText.h"
#include "support/PlatformReset.h"

namespace pelloran::testing {

void EngineFixture::SetUp() {
  ResetPlatformServices();
  store_ = std::make_unique<PrefsStore>();
  Prefs::Use(store_.get());
  clock_ = std::make_unique<VirtualClock>(StartTime());
  Time::Use(clock_.get());
  // Class-wide values made on the new clock (delays set to now).
  ClassState::ResetAll();
  driver_ = std::make_unique<Driver>(*clock_);
  UseGameContent();
}

// Runs before the fixture's members are destroyed, so Prefs and Time let go of store_ and clock_
// while both still exist.
void EngineFixture::TearDown() { ResetPlatformServices(); }

void EngineFixture::GiveTodaysDailyBonus() {
  Prefs::SetString(StorageKeys::kDailyBonusLastDate, ToIsoString(Now().Date()));
}

void EngineFixture::UseGameContent() { Engine::Get().SetContentDirectory(PELLORAN_CONTENT_DIR); }

void EngineFixture::UseTestContent() { Engine::Get().SetContentDirectory(PELLORAN_TEST_DATA_DIR); }

void EngineFixture::LoadScene(const std::string& name) {
  std::string error;
  ASSERT_TRUE(Engine::Get().LoadSceneNow(name, &error)) << error;
}

}  // namespace pelloran::testing
