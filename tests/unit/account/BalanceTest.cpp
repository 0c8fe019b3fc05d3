/*
 * Checks how the account component changes a coin balance and how the counter, its label and the
 * gold-added popup follow. The true balance, coinTargetCount, changes at once, while the shown
 * one, coinCount, moves towards it in fixed steps once a delay has passed. Tests mostly set a
 * balance, apply a change through StatusGold, advance the virtual clock and read the labels. This
 * state is static, so each test relies on SetUp for fresh values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "platform/text/NumberFormat.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

// The account component of the main menu with its counter label and gold-added popup.
class BalanceTest : public EngineFixture {
 protected:
  // The base SetUp comes first so that the HUD loads its balance from the fresh store. A failed
  // ASSERT here keeps the test body from running with a null hud_.
  void SetUp() override {
    EngineFixture::SetUp();
    hud_ = Engine::Get().Instantiate("AccountHud");
    ASSERT_NE(hud_, nullptr);
  }
  // Leaves the counter at rest: SetCoinCount moves only the true balance, so the shown count and
  // label are set by hand, or the next step would start counting.
  void SetBalance(int coins) {
    StatusGold::SetCoinCount(coins);
    StatusGold::statics.coinCount = coins;
    StatusGold::SetCoinText(coins);
  }
  // A player far from the next level, so that gains do not level up.
  static void FarFromLevelUp() { StatusGold::statics.playerXpCountTrashold = 1'000'000'000; }
  std::string CounterText() const { return hud_->GetChild(1)->GetComponent<Text>()->text; }
  float PopupAlpha() const { return hud_->FindChild("GoldAdded")->GetComponent<Image>()->color.a; }
  std::string PopupText() const { return hud_->FindChild("GoldAdded")->GetChild(0)->GetComponent<Text>()->text; }
  // Shown balances, one entry per change, until the counter rests.
  std::vector<int> CountUntilIdle() {
    // A step lasts 0.02 s and a frame 1/60 s, so no shown value is missed between two steps. The
    // loop also gives up after 600 frames, ten seconds, so callers check where the counter ended.
    std::vector<int> shown;
    int last = StatusGold::statics.coinCount;
    for (int frame = 0; frame < 600 && last != StatusGold::statics.coinTargetCount; ++frame) {
      Advance(1.0 / 60);
      if (StatusGold::statics.coinCount != last) shown.push_back(last = StatusGold::statics.coinCount);
    }
    return shown;
  }

  GameObject* hud_ = nullptr;
};

TEST_F(BalanceTest, CreationShowsTheLoadedBalanceAndHidesThePopup) {
  EXPECT_EQ(CounterText(), "30,000");
  EXPECT_EQ(PopupAlpha(), 0);
  EXPECT_EQ(hud_->FindChild("GoldAdded")->GetChild(1)->GetComponent<Image>()->color.a, 0);
}

TEST_F(BalanceTest, APrizeCountsUpAfterItsDelayEasingOutByTwentiethsWithAFinalJump) {
  SetBalance(10000);
  StatusGold::SetCointVaueRelative(5000, Now().AddSeconds(1.7), false, false);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 15000);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerCoinCount), 15000);
  Advance(1.68);
  EXPECT_EQ(StatusGold::statics.coinCount, 10000);
  EXPECT_EQ(CounterText(), "10,000");

  // Each step adds a twentieth of what is left, in whole coins: 5000 / 20 = 250, 4750 / 20 = 237,
  // 4513 / 20 = 225. At 14803 a twentieth of the remaining 197 is only 9, and the counter closes
  // the gap in one move.
  const std::vector<int> shown = CountUntilIdle();
  ASSERT_EQ(shown.size(), 65u);
  EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 3), (std::vector<int>{10250, 10487, 10712}));
  EXPECT_EQ(shown[63], 14803);
  EXPECT_EQ(shown[64], 15000);
  EXPECT_EQ(CounterText(), "15,000");
}

TEST_F(BalanceTest, APaidSpinWhileTheCounterClimbsTakesTheCostFromBothBalances) {
  SetBalance(12000);
  // Raises only the true balance, so the counter is still climbing from 12000 when the spin takes
  // 100 from both. The next step then adds 3000 / 20 = 150.
  StatusGold::SetCoinCount(15000);
  StatusGold::SetCointVaueRelative(StatusGold::GetSpinCost(), Now(), true, true);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 14900);
  EXPECT_EQ(StatusGold::statics.coinCount, 11900);
  Advance(0.04);
  EXPECT_EQ(StatusGold::statics.coinCount, 11900 + (14900 - 11900) / 20);
  EXPECT_EQ(CountUntilIdle().back(), 14900);
  EXPECT_EQ(StatusGold::GetPlayerXpCount(), 0);
}

TEST_F(BalanceTest, AnInstantChangeNeverShowsMoreThanTheTrueBalance) {
  SetBalance(500);
  StatusGold::SetCoinCount(200);
  // Adding 100 to both would show 600 against a true balance of 300, so the shown count is capped
  // at 300.
  StatusGold::SetCointVaueRelative(100, Now(), true, false);
  EXPECT_EQ(StatusGold::statics.coinCount, 300);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 300);
}

TEST_F(BalanceTest, ADelayedDecreaseJumpsAtOnceAndANegativeBalanceLeavesTheLabel) {
  SetBalance(5000);
  // A loss is not eased: 5000 drops to 2000 in one step, where twentieths would show 4850 first.
  StatusGold::SetCointVaueRelative(-3000, Now(), false, false);
  Advance(0.04);
  EXPECT_EQ(StatusGold::statics.coinCount, 2000);
  EXPECT_EQ(CounterText(), "2,000");

  StatusGold::SetCointVaueRelative(-2500, Now(), true, true);
  Advance(0.04);
  EXPECT_EQ(StatusGold::statics.coinCount, -500);
  EXPECT_EQ(CounterText(), "2,000");
}

TEST_F(BalanceTest, TheStartDelayOnlyGrows) {
  StatusGold::SetCointVaueRelative(100, Now().AddSeconds(5), false, false);
  StatusGold::SetCointVaueRelative(100, Now().AddSeconds(1), false, false);
  EXPECT_EQ(StatusGold::statics.delay, Now().AddSeconds(5));
}

TEST_F(BalanceTest, SetCointValueSetsTheBalanceAndOnlyRaisesTheDelay) {
  StatusGold::SetCointValue(1234, Now().AddSeconds(3));
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 1234);
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerCoinCount), 1234);
  StatusGold::SetCointValue(500, Now().AddSeconds(1));
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 500);
  EXPECT_EQ(StatusGold::statics.delay, Now().AddSeconds(3));
  EXPECT_FALSE(StatusGold::statics.goldAddedRunning);
}

TEST_F(BalanceTest, CloseShopHidesTheShopOfThePopupCanvas) {
  LoadScene("MainScene");
  GameObject* shop = Engine::Get().FindByPath("CanvasPopups/Shop");
  ASSERT_NE(shop, nullptr);
  shop->SetActive(true);
  StatusGold::CloseShop();
  EXPECT_FALSE(shop->activeSelf());
}

TEST_F(BalanceTest, GainsWithinTheDelayShowOnePopupWithTheirSumThatThenFades) {
  FarFromLevelUp();
  StatusGold::SetCointVaueRelative(300, Now());
  Advance(0.5);
  StatusGold::SetCointVaueRelative(700, Now());
  EXPECT_EQ(PopupText(), "1,000");
  EXPECT_EQ(StatusGold::statics.goldAddedSum, 1000);
  // This is 1.6 s after the first gain, with the popup still hidden; 0.14 s later it is almost
  // opaque.
  Advance(1.1);
  EXPECT_EQ(PopupAlpha(), 0);

  Advance(0.14);
  EXPECT_GT(PopupAlpha(), 0.9f);
  Advance(1.4);
  EXPECT_FALSE(StatusGold::statics.goldAddedRunning);
  EXPECT_LE(PopupAlpha(), 0);
  EXPECT_EQ(StatusGold::statics.goldAddedSum, 0);
}

TEST_F(BalanceTest, AGainWhileThePopupFadesBringsItBackWithTheNewSum) {
  FarFromLevelUp();
  StatusGold::SetCointVaueRelative(300, Now());
  Advance(2.5);
  const float fading = PopupAlpha();
  ASSERT_GT(fading, 0);
  ASSERT_LT(fading, 0.8f);
  // The first popup has not finished, so its 300 is still in the sum and 300 + 450 gives 750. It
  // returns within 0.04 s instead of waiting out the delay again.
  StatusGold::SetCointVaueRelative(450, Now());
  EXPECT_EQ(PopupText(), "750");
  Advance(0.04);
  EXPECT_GT(PopupAlpha(), 0.98f);
}

TEST_F(BalanceTest, AChangeOfZeroRewritesTheBalanceWithoutPopupOrExperience) {
  // Plants a wrong value in the store alone; the change of zero must write the 30000 held in
  // memory over it.
  Prefs::SetInt(StorageKeys::kPlayerCoinCount, 1);
  StatusGold::SetCointVaueRelative(0, Now());
  EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerCoinCount), 30000);
  EXPECT_FALSE(StatusGold::statics.goldAddedRunning);
  EXPECT_EQ(StatusGold::GetPlayerXpCount(), 0);
}

TEST_F(BalanceTest, ACoinPackAddsCoinsWithoutExperience) {
  StatusGold::SetPlayerLevel(3);
  StatusGold::SetCointVaueRelative(StatusGold::GetCoinpackValue2(), Now(), false, false);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 30000 + 690000);
  EXPECT_EQ(StatusGold::GetPlayerXpCount(), 0);
}

// The spin cost is negative because it is passed on as a change of balance; the packs stand in the
// order of GetCoinpackValue1 to 4.
struct AmountsAtLevel {
  int level;
  int spinCost;
  int packs[4];
};

TEST_F(BalanceTest, SpinCostAndCoinPacksAreTheMultiplierTimesTheirConstantTruncated) {
  // Truncation shows where a product falls just short of a whole number: at level 3 a multiplier
  // of about 1.15 gives 114, not 115, for a spin and 114999 for the first pack.
  const AmountsAtLevel table[] = {
      {1, -100, {100000, 600000, 1500000, 4000000}},   {2, -110, {110000, 660000, 1650000, 4400000}},
      {3, -114, {114999, 690000, 1724999, 4600000}},   {10, -150, {150000, 900000, 2250000, 6000000}},
      {20, -200, {200000, 1200000, 3000000, 8000000}}, {21, -204, {204999, 1230000, 3074999, 8199999}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE("level " + std::to_string(row.level));
    StatusGold::SetPlayerLevel(row.level);
    EXPECT_EQ(StatusGold::GetSpinCost(), row.spinCost);
    EXPECT_EQ(StatusGold::GetCoinpackValue1(), row.packs[0]);
    EXPECT_EQ(StatusGold::GetCoinpackValue2(), row.packs[1]);
    EXPECT_EQ(StatusGold::GetCoinpackValue3(), row.packs[2]);
    EXPECT_EQ(StatusGold::GetCoinpackValue4(), row.packs[3]);
  }
}

// One starting balance and the changes applied to it in turn; the true, stored and shown balances
// must all end at expected.
struct CreditCase {
  const char* what;
  int balance;
  std::vector<int> changes;
  int expected;
};

// Coins near the largest int stop there: a wrapped, negative balance would be stored
// and the player would lose everything.
TEST_F(BalanceTest, ABalanceNearTheLargestIntStaysThereInsteadOfWrapping) {
  const CreditCase table[] = {
      {"a win at the largest balance", INT_MAX, {1000}, INT_MAX},
      {"a win that crosses it", INT_MAX - 5, {10}, INT_MAX},
      {"two large prizes", 2'000'000'000, {2'000'000'000, 2'000'000'000}, INT_MAX},
      {"a spin at the largest balance still costs", INT_MAX, {-100}, INT_MAX - 100},
  };
  FarFromLevelUp();
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    SetBalance(row.balance);
    for (int change : row.changes) StatusGold::SetCointVaueRelative(change, Now());
    EXPECT_EQ(StatusGold::GetCoinTargetCount(), row.expected);
    EXPECT_EQ(Prefs::GetInt(StorageKeys::kPlayerCoinCount), row.expected);
    CountUntilIdle();
    EXPECT_EQ(StatusGold::statics.coinCount, row.expected);
  }
}

struct CounterRunCase {
  const char* what;
  int shown;
  int target;
};

// A shown balance and a true one at opposite ends of the int range lie further apart than an
// int holds: the counter still moves only towards the true balance and comes to rest on it.
TEST_F(BalanceTest, TheCounterReachesATrueBalanceAtEitherEndOfTheIntRange) {
  const CounterRunCase table[] = {
      {"a tester sets the lowest balance", 30000, INT_MIN},
      {"the highest balance after the lowest", INT_MIN, INT_MAX},
      {"a damaged negative shown balance below the highest", -5, INT_MAX},
      {"the lowest balance after the highest", INT_MAX, INT_MIN},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    SetBalance(row.shown);
    StatusGold::SetCoinCount(row.target);
    // INT_MIN to INT_MAX is 4294967295 apart, so distances are taken in long long. Each change
    // must bring the count strictly nearer; if it never moves, the loop is empty and the check
    // after it fails.
    long long last = row.shown;
    for (int shown : CountUntilIdle()) {
      EXPECT_LT(std::abs(row.target - static_cast<long long>(shown)), std::abs(row.target - last));
      last = shown;
    }
    EXPECT_EQ(StatusGold::statics.coinCount, row.target);
  }
}

TEST_F(BalanceTest, InstantCreditsAndTheGoldAddedSumStopAtTheLargestInt) {
  FarFromLevelUp();
  SetBalance(INT_MAX - 1);
  StatusGold::SetCointVaueRelative(500, Now(), true, false);
  EXPECT_EQ(StatusGold::statics.coinCount, INT_MAX);
  // The popup's sum already holds 500, so adding INT_MAX would overflow it: the sum needs a limit
  // of its own, apart from the balance's.
  StatusGold::SetCointVaueRelative(INT_MAX, Now(), true, false);
  EXPECT_EQ(StatusGold::statics.coinCount, INT_MAX);
  EXPECT_EQ(StatusGold::statics.goldAddedSum, INT_MAX);
  EXPECT_EQ(PopupText(), FormatNumber(INT_MAX));
}

// Without drawing, the counter's text is written once a frame: it never lags its count at a frame's
// end, where a driver or a picture would read it, even with five steps in one frame.
TEST_F(BalanceTest, WithoutDrawingTheCounterTextShowsItsCountAtTheEndOfEveryFrame) {
  Engine::Get().SetDrawing(false);
  SetBalance(10000);
  // A start one second in the past lets counting begin on the first step, without a delay.
  StatusGold::SetCointVaueRelative(500000, Now().AddSeconds(-1), false, false);
  for (int frame = 0; frame < 100 && StatusGold::statics.coinCount != StatusGold::GetCoinTargetCount(); ++frame) {
    Engine::Get().Frame(Engine::kTicksPerSecond);
    ASSERT_EQ(CounterText(), FormatNumber(StatusGold::statics.coinCount));
  }
  EXPECT_EQ(CounterText(), "510,000");
}

TEST_F(BalanceTest, WithoutDrawingATextWrittenAfterAStepStandsOverTheStepsCount) {
  Engine::Get().SetDrawing(false);
  SetBalance(10000);
  StatusGold::SetCointVaueRelative(500000, Now().AddSeconds(-1), false, false);
  // This step raises the count by 500000 / 20 to 35000 and leaves its text for the frame's end.
  // SetCoinText must override that pending text, or the frame, which advances no time, would
  // replace 42 with 35,000.
  StatusGold::ProcessCounter();
  StatusGold::SetCoinText(42);
  Engine::Get().Frame(0);
  EXPECT_EQ(CounterText(), "42");
}

}  // namespace
}  // namespace pelloran::testing
