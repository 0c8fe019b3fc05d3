// The two power-up bars: filled by paid spins, the first fires on the spin after
// it is full, the second a tenth of a second after it fills and loses some with
// every win.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "boosters/PowerUpBar.h"
#include "boosters/PowerUpBar2.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "unit/boosters/BoosterFixture.h"

namespace pelloran::testing {
namespace {

class PowerUpBarTest : public BoosterFixture {
 protected:
  static float FillWidth() { return PowerUpBar::statics.progressBarStatic->rect.sizeDelta.x; }
  // Raises the counter directly, with no box opened, no coins paid and no time passing.
  static void Spins(int count) {
    for (int i = 0; i < count; ++i) PowerUpBar::IncreaseProgressBarCount();
  }
};

struct FillCase {
  int spins;
  float width;
  bool fired;
};

void PrintTo(const FillCase& c, std::ostream* os) { *os << c.spins << " spins"; }

class PowerUpBarFillTest : public PowerUpBarTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(PowerUpBarFillTest, TheFillGrowsWithTheSpinsAndTheSpinAfterFullFires) {
  BuildBoardWith(kBar1);
  Spins(GetParam().spins);
  EXPECT_FLOAT_EQ(FillWidth(), GetParam().width);
  EXPECT_FLOAT_EQ(PowerUpBar::statics.progressBarStatic->rect.sizeDelta.y, 22.66f);
  EXPECT_EQ(PowerUpBar::statics.animateHead, GetParam().fired);
}

// The full bar is 250 wide for 100 spins, so each spin adds 2.5 and 50 spins give 125. Spin 100
// only fills the bar; spin 101 fires and sets it back to 0, and is not itself counted towards the
// next filling. After 151 spins, 50 are therefore showing again, and the head flag is still set
// because no time has passed to play the pulse out.
INSTANTIATE_TEST_SUITE_P(Threshold100, PowerUpBarFillTest,
                         ::testing::Values(FillCase{0, 0, false}, FillCase{1, 2.5f, false}, FillCase{50, 125, false},
                                           FillCase{100, 250, false}, FillCase{101, 0, true},
                                           FillCase{151, 125, true}));

TEST_F(PowerUpBarTest, AZeroThresholdShowsAnEmptyBarAndFiresEverySpin) {
  BuildBoardWith(kBar1);
  // A width worked out as count over threshold would be 0 / 0 here, which is NaN in floating
  // point. The bar is redrawn by hand since writing the static does not do it.
  PowerUpBar::statics.progressBarTrasholdStatic = 0;
  PowerUpBar::DisplayProgressBar();
  EXPECT_EQ(FillWidth(), 0.0f);
  Spins(1);
  EXPECT_EQ(FillWidth(), 0.0f);
  EXPECT_FALSE(std::isnan(FillWidth()));
  EXPECT_TRUE(PowerUpBar::statics.animateHead);
}

TEST_F(PowerUpBarTest, TheHeadPulsesUpAndBackInSixSteps) {
  BuildBoardWith(kBar1);
  Spins(101);
  // A reference, not a copy, so each reading in the loop sees what the latest PulseHead call
  // wrote.
  const Vec3& scale = PowerUpBar::statics.powerUpHeadStatic->gameObject().rect.localScale;
  std::vector<float> seen;
  while (PowerUpBar::statics.animateHead && seen.size() < 20) {
    PowerUpBar::PulseHead();
    seen.push_back(scale.x);
    EXPECT_EQ(scale.y, scale.x);
    EXPECT_EQ(scale.z, scale.x);
  }
  // Three steps up of 0.17 reach 1.51 and three steps down return to exactly the normal size,
  // which ends the pulse.
  const std::vector<float> expected{1.17f, 1.34f, 1.51f, 1.34f, 1.17f, 1.0f};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-5) << "step " << i + 1;
}

TEST_F(PowerUpBarTest, PaidSpinsOnTheBoardFillBothBarsAndFreeOpeningsNeither) {
  BuildBoardWith(kBar1 | kBar2);
  PaidEmptySpin(3);
  EXPECT_EQ(PowerUpBar::statics.progressBarCount, 1);
  EXPECT_EQ(PowerUpBar2::statics.powerUpCount, 1);
  EXPECT_EQ(PowerUpBar2::statics.sliderStatic->value(), 1.0f);
  // Opening a box without payment must leave both counters at 1, so weapons and blasts cannot
  // charge the bars.
  FreeEmptyOpening(4);
  EXPECT_EQ(PowerUpBar::statics.progressBarCount, 1);
  EXPECT_EQ(PowerUpBar2::statics.powerUpCount, 1);
}

TEST_F(PowerUpBarTest, ANewBoardStartsBothBarsEmpty) {
  BuildBoardWith(kBar1 | kBar2);
  Spins(40);
  // Both counts are statics and outlive the destroyed board, so the zeros checked below show that
  // a new board resets them itself.
  PowerUpBar2::statics.powerUpCount = 9;
  Engine::Get().Destroy(board_);
  Advance(kFrame);
  BuildBoardWith(kBar1 | kBar2);
  EXPECT_EQ(PowerUpBar::statics.progressBarCount, 0);
  EXPECT_EQ(FillWidth(), 0.0f);
  EXPECT_EQ(PowerUpBar2::statics.powerUpCount, 0);
}

class PowerUpBar2Test : public BoosterFixture {
 protected:
  void SetUp() override {
    BoosterFixture::SetUp();
    BuildBoardWith(kBar2);
  }
  static void Spins(int count) {
    for (int i = 0; i < count; ++i) PowerUpBar2::IncreaseCounter();
  }
  static const Slider& TheSlider() { return *PowerUpBar2::statics.sliderStatic; }
};

TEST_F(PowerUpBar2Test, TheSliderTakesItsMaximumFromTheScene) {
  EXPECT_EQ(TheSlider().maxValue, 20.0f);
  EXPECT_EQ(PowerUpBar2::statics.powerUpReduceStatic, 3);
}

TEST_F(PowerUpBar2Test, TheTwentiethSpinFiresATenthOfASecondLater) {
  Spins(19);
  EXPECT_FALSE(PowerUpBar2::statics.activatePowerUp);
  Spins(1);
  EXPECT_TRUE(PowerUpBar2::statics.activatePowerUp);
  EXPECT_EQ(PowerUpBar2::statics.delay, Now().AddSeconds(0.1));
  // At 0.05 seconds the bar is still full and waiting. The next 0.07 make 0.12, past the delay of
  // 0.1, and by then it has fired and emptied.
  Advance(0.05);
  EXPECT_EQ(TheSlider().value(), 20.0f);
  Advance(0.07);
  EXPECT_FALSE(PowerUpBar2::statics.activatePowerUp);
  EXPECT_EQ(PowerUpBar2::statics.powerUpCount, 0);
  EXPECT_EQ(TheSlider().value(), 0.0f);
}

TEST_F(PowerUpBar2Test, AWinAtTwoLeavesADeficitThatSpinsMakeUp) {
  Spins(2);
  // A win takes away 3, so 2 becomes -1. The count keeps the debt while the slider shows no less
  // than 0, and the next two spins bring it to 1, not to 2.
  PowerUpBar2::DecreaseCounter();
  EXPECT_EQ(PowerUpBar2::statics.powerUpCount, -1);
  EXPECT_EQ(TheSlider().value(), 0.0f);
  Spins(2);
  EXPECT_EQ(PowerUpBar2::statics.powerUpCount, 1);
  EXPECT_EQ(TheSlider().value(), 1.0f);
}

TEST_F(PowerUpBar2Test, AWinInsideTheTenthOfASecondStillFiresAndEmpties) {
  Spins(20);
  // The win lowers the count to 20 - 3 = 17 but does not call off the firing already set. When it
  // fires, the count goes to 0 and the 17 are lost.
  PowerUpBar2::DecreaseCounter();
  EXPECT_EQ(PowerUpBar2::statics.powerUpCount, 17);
  Advance(0.12);
  EXPECT_EQ(PowerUpBar2::statics.powerUpCount, 0);
  EXPECT_FALSE(PowerUpBar2::statics.activatePowerUp);
}

TEST_F(PowerUpBar2Test, SpinsWhileFullPushTheMomentBack) {
  Spins(20);
  Advance(0.05);
  Spins(1);
  // The count stops at the maximum instead of reaching 21. The delay is measured again from this
  // latest spin, so firing now comes 0.15 seconds after the bar first filled.
  EXPECT_EQ(PowerUpBar2::statics.powerUpCount, 20);
  EXPECT_EQ(PowerUpBar2::statics.delay, Now().AddSeconds(0.1));
}

TEST_F(PowerUpBar2Test, AWinOnTheBoardLowersTheSlider) {
  Spins(5);
  ShowPrize(0, 3);
  // The paid tap adds one before the win takes three away: 5 + 1 - 3 = 3.
  TapBox(1, DrawOf::kLevel3);
  EXPECT_EQ(PowerUpBar2::statics.powerUpCount, 3);
}

}  // namespace
}  // namespace pelloran::testing
