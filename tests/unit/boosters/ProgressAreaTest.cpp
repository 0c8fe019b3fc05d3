// The progress area: one stored counter of box openings shared by every game,
// shown as three rows of lamps; all rows full gives a special item.
#include <gtest/gtest.h>

#include <array>

#include "account/StorageKeys.h"
#include "boosters/ProgressArea.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PrefsStore.h"
#include "unit/boosters/BoosterFixture.h"

namespace pelloran::testing {
namespace {

int StoredCounter() { return Prefs::GetInt(StorageKeys::kProgressAreaCounter); }

class ProgressAreaTest : public BoosterFixture {
 protected:
  // Counts the lit lamps in each row. A lamp is lit when the first child of its slot is active.
  static std::array<int, 3> LitLamps() {
    std::array<int, 3> lit{};
    const Ref<GameObject>* rows[] = {&ProgressArea::statics.progressNav1Static,
                                     &ProgressArea::statics.progressNav2Static,
                                     &ProgressArea::statics.progressNav3Static};
    for (int r = 0; r < 3; ++r)
      for (const auto& slot : (*rows[r])->children()) lit[r] += slot->GetChild(0)->activeSelf() ? 1 : 0;
    return lit;
  }
};

// The value stored afterwards differs from the starting counter only where the rows are completed,
// which sets it to 0.
struct LampCase {
  int counter;
  std::array<int, 3> lit;
  int storedAfter;
};

void PrintTo(const LampCase& c, std::ostream* os) { *os << "counter " << c.counter; }

class ProgressAreaLampTest : public ProgressAreaTest, public ::testing::WithParamInterface<LampCase> {};

TEST_P(ProgressAreaLampTest, TheCounterLightsTheRowsOneAfterTheOther) {
  BuildBoardWith(kArea);
  Prefs::SetInt(StorageKeys::kProgressAreaCounter, GetParam().counter);
  ProgressArea::DisplayProgress();
  EXPECT_EQ(LitLamps(), GetParam().lit);
  EXPECT_EQ(StoredCounter(), GetParam().storedAfter);
}

// A lamp stands for 10 openings and partly earned lamps stay dark, so 37 lights 3 and 299 lights
// 10, 10 and 9. At 300 the stored counter is already 0 while all the lamps are still lit. A
// negative counter lights nothing and is not corrected.
INSTANTIATE_TEST_SUITE_P(RowsOf100With10Lamps, ProgressAreaLampTest,
                         ::testing::Values(LampCase{0, {0, 0, 0}, 0}, LampCase{1, {0, 0, 0}, 1},
                                           LampCase{37, {3, 0, 0}, 37}, LampCase{150, {10, 5, 0}, 150},
                                           LampCase{299, {10, 10, 9}, 299}, LampCase{300, {10, 10, 10}, 0},
                                           LampCase{-5, {0, 0, 0}, -5}));

TEST_F(ProgressAreaTest, TheOpeningThatMakes300CompletesAndTheRedrawComesTenSecondsLater) {
  BuildBoardWith(kArea);
  Prefs::SetInt(StorageKeys::kProgressAreaCounter, 299);
  FreeEmptyOpening(2);
  EXPECT_EQ(StoredCounter(), 0);
  EXPECT_EQ(LitLamps(), (std::array<int, 3>{10, 10, 10}));
  EXPECT_TRUE(ProgressArea::statics.needReset);
  // The opening has already run for 0.75 seconds, so this reaches 9.75, still inside the ten. The
  // next half second makes 10.25 and lets the redraw happen.
  Advance(9.0);
  EXPECT_EQ(LitLamps(), (std::array<int, 3>{10, 10, 10}));
  Advance(0.5);
  EXPECT_FALSE(ProgressArea::statics.needReset);
  EXPECT_EQ(LitLamps(), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(ProgressAreaTest, PaidAndFreeOpeningsBothCount) {
  BuildBoardWith(kArea);
  PaidEmptySpin(0);
  FreeEmptyOpening(1);
  EXPECT_EQ(StoredCounter(), 2);
}

TEST_F(ProgressAreaTest, ABoardWithTheAreaOffNeitherCountsNorRedraws) {
  // 500 is beyond the 300 that complete the rows, so even one redraw would store 0, and one
  // counted opening would store 501. An unchanged 500 rules out both.
  Prefs::SetInt(StorageKeys::kProgressAreaCounter, 500);
  BuildBoardWith(0);
  PaidEmptySpin(0);
  EXPECT_EQ(StoredCounter(), 500);
}

TEST_F(ProgressAreaTest, ACounterBeyondTheRowsCompletesAsSoonAsTheBoardHasStarted) {
  Prefs::SetInt(StorageKeys::kProgressAreaCounter, 250);
  // The area stands before the board in the tree, so it starts first.
  GameObject* area = Engine::Get().Instantiate("BoardProgressArea");
  board_ = &CreateBoard({});
  board_->GetComponent<GameWrapper>()->EnableProgressArea = true;
  auto* component = area->GetComponent<ProgressArea>();
  // Three rows of 50 need 150 openings, so the stored 250 is already enough. The sizes are set
  // before the board becomes active.
  component->progress1Count = component->progress2Count = component->progress3Count = 50;
  board_->SetActive(true);
  Advance(kFrame);
  EXPECT_TRUE(GameWrapper::statics.boxStateDictionary.has_value());
  EXPECT_EQ(StoredCounter(), 250) << "no redraw before the first fixed step";
  // Long enough for a fixed step to run, which does the first redraw. The set completes and the
  // counter goes to 0; the 100 openings beyond the needed 150 are not carried over.
  Advance(0.05);
  EXPECT_EQ(StoredCounter(), 0);
  EXPECT_EQ(LitLamps(), (std::array<int, 3>{10, 10, 10}));
}

// Decimal division: 100 / (100 / 7) falls just below 7, and 100 / (100 / 6) just below 6.
struct FullRowCase {
  int slots;
  int lit;
};

void PrintTo(const FullRowCase& c, std::ostream* os) { *os << c.slots << " slots"; }

class FullRowTest : public ::testing::TestWithParam<FullRowCase> {};

TEST_P(FullRowTest, AFullRowOf100LightsWhatTheDecimalQuotientGives) {
  EXPECT_EQ(ProgressArea::LampsToLight(100, 100, GetParam().slots), GetParam().lit);
}

// The quotient is cut down to a whole number, so falling just short costs a full lamp: a full row
// of 7 slots lights 6, and one of 6 lights 5. With 3 slots the rounding does not fall short and
// all 3 light.
INSTANTIATE_TEST_SUITE_P(Slots, FullRowTest,
                         ::testing::Values(FullRowCase{1, 1}, FullRowCase{3, 3}, FullRowCase{6, 5}, FullRowCase{7, 6},
                                           FullRowCase{10, 10}, FullRowCase{41, 41}));

// Guards the exact arithmetic: other rounding, such as that of binary floating point, could make
// different slot counts lose a lamp.
TEST(ProgressAreaLampsTest, EveryOtherSlotCountUpTo41LightsAFullRowWhole) {
  for (int slots = 1; slots <= 41; ++slots) {
    if (slots == 6 || slots == 7) continue;
    EXPECT_EQ(ProgressArea::LampsToLight(100, 100, slots), slots) << slots;
  }
}

TEST(ProgressAreaLampsTest, EmptyRowsAndRowsWithoutSlotsLightNothing) {
  // The arguments are the openings within the row, the row's size and its number of slots. A zero
  // size or slot number must give 0 instead of a division by zero.
  EXPECT_EQ(ProgressArea::LampsToLight(5, 0, 10), 0);
  EXPECT_EQ(ProgressArea::LampsToLight(5, 100, 0), 0);
  EXPECT_EQ(ProgressArea::LampsToLight(0, 100, 10), 0);
}

TEST_F(ProgressAreaTest, RowsOfSizeZeroNeverCompleteAndNeverDivideByZero) {
  BuildBoardWith(kArea);
  // With all sizes at 0, the total needed is 0 as well, and a plain comparison would call the rows
  // complete at every opening. The counter must instead go on to 1 with no reset pending.
  ProgressArea::statics.progress1StaticCount = ProgressArea::statics.progress2StaticCount =
      ProgressArea::statics.progress3StaticCount = 0;
  FreeEmptyOpening(0);
  EXPECT_EQ(StoredCounter(), 1);
  EXPECT_FALSE(ProgressArea::statics.needReset);
  EXPECT_EQ(LitLamps(), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(ProgressAreaTest, ARowWithoutLampSlotsLightsNothingAndTheOthersStillDo) {
  BuildBoardWith(kArea);
  // Replaces the first row with an object that has no children. The opening makes 150: the first
  // row still takes its 100 although it can show none of them, and the remaining 50 light 5 lamps
  // in the second.
  ProgressArea::statics.progressNav1Static = Engine::Get().CreateObject("EmptyRow");
  Prefs::SetInt(StorageKeys::kProgressAreaCounter, 149);
  FreeEmptyOpening(0);
  EXPECT_EQ(LitLamps(), (std::array<int, 3>{0, 5, 0}));
}

}  // namespace
}  // namespace pelloran::testing
