/*
 * Puts the process-wide services back to their defaults and hooks that reset into gtest, so that
 * state left by one test does not reach the next, even without a fixture.
 */
#include "support/PlatformReset.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioBackend.h"
#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "platform/core/Events.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"
#include "platform/services/ShareSheet.h"
#include "platform/services/purchase/PurchaseService.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Time.h"

namespace pelloran::testing {

void ResetPlatformServices() {
  Engine::Reset();
  Engine::Get().SetDrawHook(nullptr);
  AudioBackend::Use(nullptr);
  ShareSheet::SetPresenter(nullptr);
  PurchaseService::Use(nullptr);
  Log::SetEcho(true);
  // Taking the lines, and the events below, and dropping the result is what empties them.
  Log::TakeLines();
  PlatformEvents::Take();
  Random::ClearQueue();
  Random::Seed(12345);
  ClassState::ResetAll();
  Prefs::Use(nullptr);
  Time::Use(nullptr);
}

namespace {

class ResetAroundEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { ResetPlatformServices(); }
  void OnTestEnd(const ::testing::TestInfo&) override { ResetPlatformServices(); }
};

// gtest owns and deletes the listener.
[[maybe_unused]] const bool installed = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAroundEachTest);
  // The value itself is unused: the initialiser runs for its side effect, which registers the
  // listener before the tests start.
  return true;
}();

}  // namespace
}  // namespace pelloran::testing
