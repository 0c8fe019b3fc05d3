#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Driver.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Clock.h"
#include "platform/time/DateTime.h"
#include "platform/time/Time.h"

namespace pelloran::testing {

// Every test starts as a fresh app would: an empty store in memory, every class
// back at its class-initialisation values, the virtual clock at a fixed moment,
// a seeded random generator, and no objects.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Content of the game (content/) or of the engine's own test data (tests/data/).
  void UseGameContent();
  void UseTestContent();
  void LoadScene(const std::string& name);
  // Runs the loop for this much virtual time, in frames of 1/60 s.
  void Advance(double seconds) { driver_->Advance(seconds); }
  // One automation request, answered in-process.
  Json Request(const Json& request) { return driver_->Handle(request); }
  DateTime Now() const { return clock_->Now(); }
  // Stores today's daily bonus as taken, so that reloads within the day keep it out of the balances.
  void GiveTodaysDailyBonus();

  static DateTime StartTime() { return DateTime::FromParts(2026, 3, 14, 9, 30, 0); }

  std::unique_ptr<PrefsStore> store_;
  std::unique_ptr<VirtualClock> clock_;
  std::unique_ptr<Driver> driver_;
};

}  // namespace pelloran::testing
