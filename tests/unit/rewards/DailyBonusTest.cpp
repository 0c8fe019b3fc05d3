/*
 * Drives the daily bonus through reloads of the main scene under a set clock, and checks the
 * coins, the popup and the stored day after each. A test arranges the stored day, level or clock
 * first and then calls LoadAgain, since the check happens when the player data loads. The fixture
 * starts at 30000 coins, so at level 1 a total of 40000 means one bonus was given and 30000 means
 * none.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/DateTime.h"
#include "rewards/DailyBonus.h"
#include "time/ScopedTimeZone.h"
#include "unit/rewards/RewardsFixture.h"

namespace pelloran::testing {
namespace {

// The fixture's start is the player's first run, on 2026-03-14 at 09:30 in Berlin.
class DailyBonusTest : public RewardsFixture {
 protected:
  static constexpr const char* kPopup = "CanvasPopups/DailyBonus";
  // The stored form is the local midnight that began the day, with Berlin's winter offset, not the
  // moment of the credit.
  static constexpr const char* kToday = "2026-03-14T00:00:00.0000000+01:00";

  // A return to the main menu: the account loads the player data again.
  void LoadAgain() {
    Engine::Get().LoadScene("MainScene");
    Advance(kFrame * 2);
  }
  // Does nothing when the popup is not showing, so it can be called whether or not a bonus was
  // given.
  void CloseBonus() {
    if (Showing(kPopup)) Tap(std::string(kPopup) + "/Panel/Collect");
  }
  static std::string StoredDay() { return Prefs::GetString(StorageKeys::kDailyBonusLastDate); }
  static int Coins() { return StatusGold::GetCoinTargetCount(); }

  // A member, so the zone is set before SetUp runs and holds until the test object is destroyed.
  const ScopedTimeZone berlin_ = ScopedTimeZone::Berlin();
};

TEST_F(DailyBonusTest, TheFirstRunGivesNothingTheSecondLoadGivesTheBonusAndTheDayIsDone) {
  EXPECT_FALSE(Showing(kPopup));
  EXPECT_EQ(Coins(), 30000);
  EXPECT_EQ(StoredDay(), "");

  LoadAgain();
  EXPECT_TRUE(Showing(kPopup));
  EXPECT_EQ(Coins(), 40000);
  // The saved count must match the live one, or the bonus would be lost at the next start.
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerCoinCount), 40000);
  EXPECT_EQ(StatusGold::GetPlayerXpCount(), 0);
  EXPECT_EQ(LabelText(std::string(kPopup) + "/Panel/Amount"), "10,000");
  EXPECT_EQ(StoredDay(), kToday);

  // Collect only closes the popup: the coins were credited at the load and must not be added
  // again.
  CloseBonus();
  EXPECT_FALSE(Showing(kPopup));
  EXPECT_EQ(Coins(), 40000);
  EXPECT_EQ(StoredDay(), kToday);

  clock_->Set(DateTime::FromParts(2026, 3, 14, 23, 59, 59));
  LoadAgain();
  EXPECT_FALSE(Showing(kPopup));
  EXPECT_EQ(Coins(), 40000);

  // Two minutes after the refused load, the bonus is due again: the calendar day decides, not 24
  // hours since the last one.
  clock_->Set(DateTime::FromParts(2026, 3, 15, 0, 1));
  LoadAgain();
  EXPECT_TRUE(Showing(kPopup));
  EXPECT_EQ(Coins(), 50000);
  EXPECT_EQ(StoredDay(), "2026-03-15T00:00:00.0000000+01:00");
}

struct LevelCase {
  int level;
  int coins;
};
void PrintTo(const LevelCase& c, std::ostream* os) { *os << "level " << c.level; }

// A suite of its own, because GoogleTest does not allow TEST_F and TEST_P to share one suite name.
class DailyBonusLevelTest : public DailyBonusTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(DailyBonusLevelTest, TheAmountFollowsTheLevelAtTheMomentOfTheCheck) {
  // Written after the fixture has started, so the load must read the level afresh: level 10 adds
  // 15000 and ends at 45000.
  Prefs::SetInt(StorageKeys::kPlayerLevel, GetParam().level);
  LoadAgain();
  EXPECT_EQ(Coins(), 30000 + GetParam().coins);
}

INSTANTIATE_TEST_SUITE_P(Levels, DailyBonusLevelTest,
                         ::testing::Values(LevelCase{1, 10000}, LevelCase{2, 11000}, LevelCase{10, 15000},
                                           LevelCase{20, 20000}));

TEST_F(DailyBonusTest, ADayLaterThanTodayWaitsUntilTheLocalDatePassesIt) {
  Prefs::SetString(StorageKeys::kDailyBonusLastDate, "2026-03-16T00:00:00.0000000+01:00");
  LoadAgain();
  EXPECT_EQ(Coins(), 30000);
  // The stored day itself still gives nothing, even in the evening; the date must be past it,
  // which first holds on the 17th.
  clock_->Set(DateTime::FromParts(2026, 3, 16, 18, 0));
  LoadAgain();
  EXPECT_EQ(Coins(), 30000);
  clock_->Set(DateTime::FromParts(2026, 3, 17, 8, 0));
  LoadAgain();
  EXPECT_EQ(Coins(), 40000);
}

TEST_F(DailyBonusTest, ADayWrittenInAnotherOffsetCountsAsTheLocalDayItIs) {
  // 23:30 UTC on the 13th is 00:30 on the 14th in Berlin: today's bonus is given.
  Prefs::SetString(StorageKeys::kDailyBonusLastDate, "2026-03-13T23:30:00Z");
  LoadAgain();
  // Comparing the date as written, the 13th, would have found a new day and ended at 40000.
  EXPECT_EQ(Coins(), 30000);
}

class DamagedDayTest : public DailyBonusTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedDayTest, AStoredDayThatDoesNotReadIsDueAndHealsWithALogLine) {
  Prefs::SetString(StorageKeys::kDailyBonusLastDate, GetParam());
  // Empties the log, so that the lines taken after the load come from that load alone.
  Log::TakeLines();
  LoadAgain();
  EXPECT_EQ(Coins(), 40000);
  EXPECT_EQ(StoredDay(), kToday);
  bool logged = false;
  for (const std::string& line : Log::TakeLines()) logged |= line.find("DAILY_BONUS_LAST_DATE") != std::string::npos;
  EXPECT_TRUE(logged);
  CloseBonus();
  // The second load finds the day that replaced the damaged text, so the bonus is not given twice.
  LoadAgain();
  EXPECT_EQ(Coins(), 40000);
}

// The cases are no date at all, a month and day out of range, a good date with text after it, and
// a blank. They are named by index because test names allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedDayTest,
                         ::testing::Values("yesterday", "2026-13-45T00:00:00", "2026-03-14T00:00:00+01:00 junk", " "),
                         [](const auto& testCase) { return "Text" + std::to_string(testCase.index); });

TEST_F(DailyBonusTest, ADamagedDayOfAnyLengthIsQuotedShortInTheLog) {
  Prefs::SetString(StorageKeys::kDailyBonusLastDate, std::string(100000, '9'));
  Log::TakeLines();
  LoadAgain();
  EXPECT_EQ(Coins(), 40000);
  std::vector<std::string> warnings;
  for (std::string& line : Log::TakeLines())
    if (line.find("DAILY_BONUS_LAST_DATE") != std::string::npos) warnings.push_back(std::move(line));
  ASSERT_EQ(warnings.size(), 1u);
  // The whole line is compared: the quote is cut at Log::kQuotedBytes, while the length given is
  // that of the full text.
  EXPECT_EQ(warnings[0], "warning: stored DAILY_BONUS_LAST_DATE \"" + std::string(Log::kQuotedBytes, '9') +
                             "\u2026\" (100000 bytes) is not a date; taken as due");
}

TEST_F(DailyBonusTest, TheBonusIsCreditedEvenWithoutItsLabel) {
  Engine::Get().Destroy(&Object(std::string(kPopup) + "/Panel/Amount"));
  Advance(kFrame);
  // Called directly instead of through LoadAgain, as loading the scene again would bring the
  // destroyed label back.
  StatusGold::LoadUserData();
  EXPECT_EQ(Coins(), 40000);
  EXPECT_TRUE(Showing(kPopup));
}

}  // namespace
}  // namespace pelloran::testing
