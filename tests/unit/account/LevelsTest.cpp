/*
 * Checks how experience turns into levels and how the level scales coins, costs and mission
 * amounts, by calling the static StatusGold functions and reading back its fields and the stored
 * prefs. Each test starts from a first-run account with 30000 coins at level 1. Setting a level
 * and computing its threshold are separate calls, so a test that needs both makes them in that
 * order. Tests of impossible levels write the static field directly, because SetPlayerLevel would
 * clamp the value first.
 */
#include <gtest/gtest.h>

#include <climits>

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "missions/MissionKinds.h"
#include "missions/MissionPopupWrapper.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

class LevelsTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // On the empty store this leaves level 1, no experience and a threshold of 2000, the state
    // that the tests count from.
    StatusGold::LoadUserData();
  }
  // A player of that level whose experience is `missing` short of the threshold.
  static void PlayerAt(int level, int missing) {
    StatusGold::SetPlayerLevel(level);
    // SetPlayerLevel leaves the old threshold in place, so it is computed here before the
    // subtraction. The experience goes straight into the field, which triggers no level-up:
    // PlayerAt(4, 250) gives 15000 - 250 = 14750.
    StatusGold::CalculateXpTreshold();
    StatusGold::statics.playerXpCount = StatusGold::GetPlayerXpCountTreshold() - missing;
  }
};

TEST_F(LevelsTest, TheMultiplierIsOneAtLevelOneAndAtLevelZeroAndGrowsByATwentieth) {
  // From level 2 the multiplier is 1 + level / 20, so level 3 gives 1.15. Level 1 would give 1.05
  // by that rule but is held at 1.0.
  const std::pair<int, double> table[] = {{0, 1.0}, {1, 1.0}, {2, 1.1}, {3, 1.15}, {10, 1.5}, {20, 2.0}};
  for (const auto& [level, multiplier] : table) {
    StatusGold::SetPlayerLevel(level);
    EXPECT_DOUBLE_EQ(StatusGold::GetLevelMultiplikator(), multiplier) << "level " << level;
  }
}

TEST_F(LevelsTest, ThresholdsFollowTheTableWithTruncatedProducts) {
  // Levels 1 to 5 have thresholds of their own. The later rows are a base times the multiplier:
  // 80000 x 1.3 = 104000 at level 6, 170000 x 1.7 = 289000 at level 14, 220000 x 2.2 = 484000 at
  // level 24. Level 21 gives 348499, not 348500, because the floating-point product falls just
  // short and is cut, not rounded.
  const std::pair<int, int> table[] = {{1, 2000},    {2, 4000},    {3, 8000},    {4, 15000},
                                       {5, 40000},   {6, 104000},  {13, 132000}, {14, 289000},
                                       {21, 348499}, {23, 365500}, {24, 484000}, {30, 550000}};
  for (const auto& [level, threshold] : table) {
    StatusGold::SetPlayerLevel(level);
    StatusGold::CalculateXpTreshold();
    EXPECT_EQ(StatusGold::GetPlayerXpCountTreshold(), threshold) << "level " << level;
  }
}

TEST_F(LevelsTest, SetPlayerLevelStoresTheLevelButKeepsTheThreshold) {
  StatusGold::SetPlayerLevel(14);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerLevel), 14);
  // This is still level 1's threshold from the load; level 14's own 289000 appears only after
  // CalculateXpTreshold.
  EXPECT_EQ(StatusGold::GetPlayerXpCountTreshold(), 2000);
}

TEST_F(LevelsTest, TheLevelUpBonusIsTheNewLevelsMultiplierTimesThreeThousand) {
  // Levels 3 and 21 pay one coin less than the decimal products 3450 and 6150, again through
  // truncation. Rounding the bonus would break these two rows.
  const std::pair<int, int> table[] = {{2, 3300}, {3, 3449}, {4, 3600}, {5, 3750}, {10, 4500}, {20, 6000}, {21, 6149}};
  for (const auto& [newLevel, bonus] : table) {
    PlayerAt(newLevel - 1, 1);
    // Coins carry over from row to row, so the bonus is measured as a difference.
    const int before = StatusGold::GetCoinTargetCount();
    StatusGold::IncreasePlayerXpCount(1);
    EXPECT_EQ(StatusGold::GetPlayerLevel(), newLevel);
    EXPECT_EQ(StatusGold::statics.levelUpBonusAmonut, bonus) << "level " << newLevel;
    EXPECT_EQ(StatusGold::GetCoinTargetCount() - before, bonus);
    EXPECT_EQ(StatusGold::GetPlayerXpCount(), 0);
  }
}

TEST_F(LevelsTest, APrizeBeyondTheThresholdRaisesOneLevelAndDropsTheRest) {
  PlayerAt(1, 1);
  // The prize counts as coins and as experience. One point was missing, so 4999 points are left
  // over; they are dropped, although they would also have passed level 2's threshold of 4000.
  StatusGold::SetCointVaueRelative(5000, Now().AddSeconds(1.7));
  EXPECT_EQ(StatusGold::GetPlayerLevel(), 2);
  EXPECT_EQ(StatusGold::GetPlayerXpCount(), 0);
  EXPECT_EQ(StatusGold::GetPlayerXpCountTreshold(), 4000);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 30000 + 5000 + 3300);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerLevel), 2);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerXpCount), 0);
  EXPECT_TRUE(StatusGold::statics.showLevelUp);
  // The prize's own 1.7 s give way to the level-up's 2 s.
  EXPECT_EQ(StatusGold::statics.delay, Now().AddSeconds(2));
}

TEST_F(LevelsTest, APrizeOfExactlyTheMissingExperienceLevelsUpToZero) {
  PlayerAt(4, 250);
  // 14750 + 250 is exactly 15000, so reaching the threshold is enough; it need not be passed.
  StatusGold::SetCointVaueRelative(250, Now());
  EXPECT_EQ(StatusGold::GetPlayerLevel(), 5);
  EXPECT_EQ(StatusGold::GetPlayerXpCount(), 0);
  EXPECT_EQ(StatusGold::GetPlayerXpCountTreshold(), 40000);
}

TEST_F(LevelsTest, CoinsThatAreNotPrizesEarnNoExperience) {
  PlayerAt(3, 1000);
  const int xp = StatusGold::GetPlayerXpCount();
  // Neither call with explicit flags, both false or both true, may touch the experience. The
  // defaulted call further down does: it takes 7000 to 7400, still under level 3's 8000.
  StatusGold::SetCointVaueRelative(5000, Now(), false, false);
  StatusGold::SetCointVaueRelative(StatusGold::GetSpinCost(), Now(), true, true);
  EXPECT_EQ(StatusGold::GetPlayerXpCount(), xp);
  EXPECT_EQ(StatusGold::GetPlayerLevel(), 3);
  StatusGold::SetCointVaueRelative(400, Now());
  EXPECT_EQ(StatusGold::GetPlayerXpCount(), xp + 400);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerXpCount), xp + 400);
}

TEST_F(LevelsTest, TheLevelUpWaitsTwoSecondsAndTheCounterStartsWithIt) {
  Engine::Get().Instantiate("AccountHud");
  PlayerAt(1, 1);
  StatusGold::SetCointVaueRelative(1000, Now().AddSeconds(1.7));
  // 1.96 s is past the prize's own 1.7 s but short of the level-up's 2 s, so a counter still at
  // 30000 shows that the later time rules. The next 0.1 s crosses it.
  Advance(1.96);
  EXPECT_TRUE(StatusGold::statics.showLevelUp);
  EXPECT_EQ(StatusGold::statics.coinCount, 30000);
  Advance(0.1);
  EXPECT_FALSE(StatusGold::statics.showLevelUp);
  EXPECT_GT(StatusGold::statics.coinCount, 30000);
}

// A level that went round the load and SetPlayerLevel: the threshold stays a positive number of
// points, and below level 1 it is level 0's.
TEST_F(LevelsTest, ThresholdsAtExtremeLevelsArePositive) {
  // Level 100000000 would need about 1.1 x 10^12 points, so the result is capped at INT_MAX. Below
  // level 1 the base 220000 is taken with a multiplier of 1.
  const std::pair<int, int> table[] = {{INT_MAX, INT_MAX},
                                       {INT_MAX - 1, INT_MAX},
                                       {100'000'000, INT_MAX},
                                       {INT_MIN, 220000},
                                       {-1'000'000, 220000},
                                       {-20, 220000},
                                       {0, 220000},
                                       {-1, 220000}};
  for (const auto& [level, threshold] : table) {
    StatusGold::statics.playerLevel = level;
    StatusGold::CalculateXpTreshold();
    EXPECT_EQ(StatusGold::GetPlayerXpCountTreshold(), threshold) << "level " << level;
  }
}

TEST_F(LevelsTest, ExperienceNearTheLargestIntLevelsUpInsteadOfWrapping) {
  PlayerAt(StatusGold::kTopLevel - 1, 10);
  // Replaces the experience that PlayerAt set. Adding 1000 to it would overflow an int, so the
  // gain must be bounded before it is compared with the threshold.
  StatusGold::statics.playerXpCount = INT_MAX - 10;
  StatusGold::IncreasePlayerXpCount(1000);
  EXPECT_EQ(StatusGold::GetPlayerLevel(), StatusGold::kTopLevel);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerXpCount), 0);
}

// The table ends at the top level: its threshold is the last that an int holds, and no gain
// raises the level beyond it, so a later load never has to lower a level that play gave.
TEST_F(LevelsTest, TheTopLevelTakesNoFurtherLevelUp) {
  PlayerAt(StatusGold::kTopLevel, 1);
  // Each level beyond the table's end adds 11000 points (220000 / 20): one more would not fit.
  EXPECT_LT(StatusGold::GetPlayerXpCountTreshold(), INT_MAX);
  // With 220000 + 11000 x level, level 195205 needs 2147475000 points and the next would exceed
  // INT_MAX.
  EXPECT_GT(StatusGold::GetPlayerXpCountTreshold(), INT_MAX - 11000);
  // The threshold is passed, yet there is no level-up, no bonus and no popup flag; the experience
  // simply saturates.
  StatusGold::IncreasePlayerXpCount(INT_MAX);
  EXPECT_EQ(StatusGold::GetPlayerLevel(), StatusGold::kTopLevel);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerLevel), StatusGold::kTopLevel);
  EXPECT_EQ(StatusGold::GetPlayerXpCount(), INT_MAX);
  EXPECT_FALSE(StatusGold::statics.showLevelUp);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 30000);
}

TEST_F(LevelsTest, SetPlayerLevelHoldsALevelNoPlayReachesAtTheNearestOne) {
  const int top = StatusGold::kTopLevel;
  const std::pair<int, int> table[] = {{12, 12},     {1, 1},     {0, 1},         {-1, 1},       {-100, 1},
                                       {INT_MIN, 1}, {top, top}, {top + 1, top}, {INT_MAX, top}};
  for (const auto& [asked, held] : table) {
    // The clamped value must reach both the field and the store, or the next load would bring back
    // the level asked for.
    StatusGold::SetPlayerLevel(asked);
    EXPECT_EQ(StatusGold::GetPlayerLevel(), held) << "level " << asked;
    EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerLevel), held) << "level " << asked;
  }
}

// Whatever level reaches them, rewards and targets are at least level 1's and the spin still costs.
TEST_F(LevelsTest, BelowLevelOneEveryLevelScaledAmountIsLevelOnes) {
  using Type = MissionPopupWrapper::MissionType;
  for (int level : {0, -5, -20, -100, INT_MIN}) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Written directly to get past the clamp. Unbounded, the multiplier would be 0 at level -20
    // and -4 at level -100, which would make spins free or even turn their cost into a gain.
    StatusGold::statics.playerLevel = level;
    EXPECT_EQ(StatusGold::GetLevelMultiplikator(), 1.0);
    EXPECT_EQ(StatusGold::GetSpinCost(), -100);
    EXPECT_EQ(StatusGold::GetCoinpackValue4(), 4000000);
    EXPECT_EQ(MissionKind::Target(Type::CollectGold), 200000);
    EXPECT_EQ(MissionKind::Reward(Type::CollectGold), 2000);
    EXPECT_EQ(MissionKind::Reward(Type::CollectTrophy), 8000);
    EXPECT_EQ(MissionPopupWrapper::GetReward(), 10000);
  }
  StatusGold::statics.playerLevel = -100;
  StatusGold::CalculateXpTreshold();
  const int before = StatusGold::GetCoinTargetCount();
  // The gain equals the whole threshold, so it forces a level-up from a negative level; the bonus
  // must be 1.0 x 3000 and not a deduction.
  StatusGold::IncreasePlayerXpCount(StatusGold::GetPlayerXpCountTreshold());
  EXPECT_EQ(StatusGold::statics.levelUpBonusAmonut, 3000);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), before + 3000);
}

}  // namespace
}  // namespace pelloran::testing
