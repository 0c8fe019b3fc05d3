/*
 * Checks the class-wide fields of four reward classes as the class state reports them with no
 * scene loaded. Whole objects are compared, so an added, missing or renamed field fails as well as
 * a changed value.
 */
#include <gtest/gtest.h>

#include "platform/core/ClassState.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

using RewardsStateTest = EngineFixture;

// Before any scene the reward classes hold their class-initialisation values, each under its own name.
TEST_F(RewardsStateTest, EveryClassWideFieldStartsAtItsInitialValue) {
  EXPECT_EQ(ClassState::ReadClass("TrophiesWrapper"),
            Json({{"TrophyStateDictionary", Json::object()}, {"trophiesDataStoragePrefix", "trophy_unlocked_"}}));
  EXPECT_EQ(ClassState::ReadClass("LuckyBox"),
            Json({{"rotateFlag", false}, {"playSound", false}, {"rewardDue", false}}));
  // The references to scene objects are null as long as no scene has supplied them. The window
  // flag starts true, unlike the flags of LuckyBox.
  EXPECT_EQ(ClassState::ReadClass("LuckyBoxOpened"), Json({{"trophyImageStatic", nullptr},
                                                           {"mainLabelStatic", nullptr},
                                                           {"goldWonStatic", nullptr},
                                                           {"goldAmountWonStatic", nullptr},
                                                           {"openTrophiesWindow", true}}));
  // The date field holds a storage key that equals its own name, not a date.
  EXPECT_EQ(ClassState::ReadClass("DailyBonus"),
            Json({{"labelAmountStatic", nullptr}, {"DAILY_BONUS_LAST_DATE", "DAILY_BONUS_LAST_DATE"}}));
}

}  // namespace
}  // namespace pelloran::testing
