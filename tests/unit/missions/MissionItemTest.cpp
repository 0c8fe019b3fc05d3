/*
 * Checks a single mission row: the text, stars and bar it draws, how it counts game events, and
 * how it pays its reward. Tests get their row from Drawn, which stores a set of three kinds led by
 * the one under test; they then redraw it, send events through ProcessCounter or collect. The
 * store is the shared state: target, factor, counter and collected mark lie under keys the row
 * hands out, so a test can also plant values that no draw would write. After such a change the row
 * must be drawn again, by DisplayItem or by opening the popup, before its face or bar is read.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

#include "account/StatusGold.h"
#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/AudioSource.h"
#include "unit/missions/MissionFixture.h"

namespace pelloran::testing {
namespace {

using MissionType = MissionPopupWrapper::MissionType;

class MissionItemTest : public MissionFixture {
 protected:
  // The row of that kind drawn today with this factor at this level, its counter set.
  MissionItem& Drawn(MissionType type, int factor, int level = 1, int counter = 0) {
    // The level goes first because the target stored with the set depends on it: CollectGold gets
    // 200,000 at level 1 and 229,999 at level 3.
    StatusGold::SetPlayerLevel(level);
    MissionItem& row = Row(type);
    // The two companions are the next kinds modulo 6, which keeps the three ids different and in
    // range: kind 5 is joined by 0 and 1. The first factor belongs to the kind under test.
    UseSet({static_cast<int>(type), (static_cast<int>(type) + 1) % 6, (static_cast<int>(type) + 2) % 6},
           {factor, 1, 1});
    // A drawn set starts its counters at 0, so the wanted count is written afterwards.
    Prefs::SetInt(row.GetCounterKey(), counter);
    return row;
  }
  static std::string Label(const Ref<GameObject>& object) { return object->GetComponent<Text>()->text; }
  // Green is looked at first, then complete, then brown; "none" means that no face is active.
  static std::string Face(const MissionItem& row) {
    if (row.buttonGreen->activeSelf()) return "green";
    if (row.buttonComplete->activeSelf()) return "complete";
    return row.buttonBrown->activeSelf() ? "brown" : "none";
  }
  static std::string Path(const MissionItem& row, const std::string& child) {
    return row.gameObject().Path() + "/" + child;
  }
  // Goes through the button on screen, so the popup has to be open. CollectRewardClick reaches the
  // same payment without the button.
  void TapCollect(const MissionItem& row) { Tap(Path(row, "Faces/Green")); }
};

struct KindCase {
  MissionType type;
  int level;
  int factor;
  int target;
  const char* reward;
  const char* description;
};
// GoogleTest finds this by argument-dependent lookup and names a failing case with it, so it must
// stay in the namespace of KindCase.
void PrintTo(const KindCase& c, std::ostream* os) {
  *os << EnumName(c.type) << " level " << c.level << " factor " << c.factor;
}

class MissionKindTest : public MissionItemTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(MissionKindTest, ShowsTheTargetRewardAndStarsOfItsKind) {
  const KindCase& c = GetParam();
  MissionItem& row = Drawn(c.type, c.factor, c.level);
  row.DisplayItem();
  EXPECT_EQ(Prefs::GetInt(row.GetTargetKey()), c.target);
  EXPECT_EQ(Label(row.missionReward), c.reward);
  EXPECT_EQ(Label(row.missionText), c.description);
  // A star is 40 wide, so the strip grows with the factor, and its centre moves by half of that to
  // keep the left end still: factor 1 gives width 40 at x -82, factor 3 gives 120 at -42. Both
  // left ends are at -102.
  EXPECT_EQ(row.starsItem->rect.sizeDelta, (Vec2{40.0f * c.factor, 41}));
  EXPECT_FLOAT_EQ(row.starsItem->rect.anchoredPosition.x, (-164.0f + 40.0f * (c.factor - 1)) * 0.5f);
}

// The factor multiplies the reward and leaves the target alone: WinRounds pays 3 x 2,000 for the
// same 700 rounds that factor 1 asks for. Gold amounts are written with a thousands separator,
// round counts without one (2500), and a target of 1 takes the singular "trophy".
INSTANTIATE_TEST_SUITE_P(
    Kinds, MissionKindTest,
    ::testing::Values(KindCase{MissionType::WinRounds, 1, 3, 700, "6,000", "Win 700 rounds"},
                      KindCase{MissionType::CollectGold, 1, 1, 200000, "2,000", "Collect 200,000 Gold"},
                      // 1.15 x 200000.0 is just under 230000 in double arithmetic.
                      KindCase{MissionType::CollectGold, 3, 2, 229999, "4,600", "Collect 229,999 Gold"},
                      KindCase{MissionType::PlayRounds, 10, 5, 2500, "15,000", "Play 2500 rounds"},
                      KindCase{MissionType::ReachLevel, 1, 5, 3, "25,000", "Level up 3 times"},
                      KindCase{MissionType::CollectTrophy, 1, 5, 1, "40,000", "Collect 1 trophy"},
                      KindCase{MissionType::CollectSpecialItem, 2, 1, 2, "5,500", "Collect 2 special items"}));

struct BarCase {
  int counter;
  float width;
  float x;
  const char* numbers;
  const char* face;
};
void PrintTo(const BarCase& c, std::ostream* os) { *os << c.counter << " of 700"; }

class MissionBarTest : public MissionItemTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(MissionBarTest, TheBarGrowsFromItsLeftEnd) {
  const BarCase& c = GetParam();
  MissionItem& row = Drawn(MissionType::WinRounds, 1, 1, c.counter);
  row.DisplayItem();
  // A reached target keeps the ordinary bar, even at 700 of 700; the other bar replaces it once
  // the reward has been collected.
  EXPECT_TRUE(row.progressBar->activeSelf());
  EXPECT_FALSE(row.progressBarComplete->activeSelf());
  EXPECT_EQ(row.progressBar->rect.sizeDelta, (Vec2{c.width, 24}));
  EXPECT_EQ(row.progressBar->rect.anchoredPosition.x, c.x);
  EXPECT_EQ(row.progressBarText->text, c.numbers);
  EXPECT_EQ(Face(row), c.face);
}

// The full bar is 660 wide and centred on 0, so x is (width - 660) / 2: 350 of 700 gives 330 and
// -165. One of 700 would be under one unit wide and is raised to the minimum of 3. The halves
// -328.5 and -0.5 come out as -329 and -1. A count of 900 is shown as 700.
INSTANTIATE_TEST_SUITE_P(
    Counters, MissionBarTest,
    ::testing::Values(BarCase{0, 3, -329, "0 / 700", "brown"}, BarCase{1, 3, -329, "1 / 700", "brown"},
                      BarCase{350, 330, -165, "350 / 700", "brown"}, BarCase{699, 659, -1, "699 / 700", "brown"},
                      BarCase{700, 660, 0, "700 / 700", "green"}, BarCase{900, 660, 0, "700 / 700", "green"}));

TEST_F(MissionItemTest, CollectingPaysOnceAndAFurtherTapOrRestartPaysNothing) {
  MissionItem& row = Drawn(MissionType::WinRounds, 3, 1, 700);
  MissionPopupWrapper::OpenPopup();
  const int before = Balance();

  TapCollect(row);
  EXPECT_EQ(Balance(), before + 6000);
  EXPECT_EQ(Prefs::GetInt(row.GetRewardCollectedKey()), 1);
  EXPECT_EQ(Face(row), "complete");
  EXPECT_FALSE(row.progressBar->activeSelf());
  EXPECT_TRUE(row.progressBarComplete->activeSelf());
  EXPECT_EQ(Object(Path(row, "Description")).GetComponent<Text>()->color,
            (Color{135 / 255.0f, 120 / 255.0f, 98 / 255.0f, 1}));

  // The green face is gone by now, so the method is called directly to show that the refusal lies
  // in the row itself and not just in the hidden button.
  row.CollectRewardClick();
  EXPECT_EQ(Balance(), before + 6000);
  EXPECT_EQ(row.buttonGreen->GetComponent<AudioSource>()->playCount(), 1) << "the paying tap sounds, once";

  GiveTodaysDailyBonus();
  // With the class-wide state dropped and the menu rebuilt, the stored mark is what can still tell
  // that this reward was paid.
  ClassState::ResetAll();
  RebuildMenuAtLevel(1);
  MissionPopupWrapper::OpenPopup();
  // Looked up again, because the earlier reference belongs to the menu from before the rebuild.
  MissionItem& again = Row(MissionType::WinRounds);
  EXPECT_EQ(Face(again), "complete");
  again.CollectRewardClick();
  EXPECT_EQ(Balance(), before + 6000);
}

TEST_F(MissionItemTest, ACollectFaceShownForADamagedMarkPaysOnce) {
  MissionItem& row = Drawn(MissionType::WinRounds, 1, 1, 700);
  // A mark of 2 is neither 0 nor 1. It counts as not collected, so the row offers its reward, and
  // the payment must then leave a mark that blocks a second one.
  Prefs::SetInt(row.GetRewardCollectedKey(), 2);
  MissionPopupWrapper::OpenPopup();
  ASSERT_EQ(Face(row), "green");
  const int before = Balance();
  TapCollect(row);
  EXPECT_EQ(Balance(), before + 2000);
  EXPECT_EQ(Face(row), "complete");
  row.CollectRewardClick();
  EXPECT_EQ(Balance(), before + 2000);
}

TEST_F(MissionItemTest, ARowInProgressPaysNothing) {
  // One round short of the target, the closest count that must still be refused.
  MissionItem& row = Drawn(MissionType::WinRounds, 3, 1, 699);
  const int before = Balance();
  row.CollectRewardClick();
  EXPECT_EQ(Balance(), before);
  EXPECT_EQ(Prefs::GetInt(row.GetRewardCollectedKey()), 0);
}

TEST_F(MissionItemTest, ACollectedMissionStopsCounting) {
  MissionItem& row = Drawn(MissionType::WinRounds, 1, 1, 700);
  row.CollectRewardClick();
  MissionPopupWrapper::ProcessCounter(5, MissionType::WinRounds);
  EXPECT_EQ(Counter(MissionType::WinRounds), 700);
}

TEST_F(MissionItemTest, OnlyTheActiveRowOfTheEventsKindCounts) {
  Drawn(MissionType::WinRounds, 1);
  // This row lies outside the set that Drawn stored, so its counter is given a known start here.
  Prefs::SetInt(Row(MissionType::CollectGold).GetCounterKey(), 0);
  MissionPopupWrapper::ProcessCounter(4, MissionType::WinRounds);
  MissionPopupWrapper::ProcessCounter(4, MissionType::CollectGold);  // gold is not in this set
  EXPECT_EQ(Counter(MissionType::WinRounds), 4);
  EXPECT_EQ(Counter(MissionType::CollectGold), 0);
}

TEST_F(MissionItemTest, TheRewardPaidIsThatOfTheCurrentLevel) {
  MissionItem& row = Drawn(MissionType::WinRounds, 3, 1, 700);
  row.DisplayItem();
  EXPECT_EQ(Label(row.missionReward), "6,000");
  // The row is not redrawn after the level change, so its label still says 6,000 while the payment
  // is worked out afresh.
  StatusGold::SetPlayerLevel(3);
  const int before = Balance();
  row.CollectRewardClick();
  EXPECT_EQ(Balance(), before + 6900);  // 1.15 x 2000.0 = 2300, times 3
}

TEST_F(MissionItemTest, ACounterStopsAtTheLargestInt) {
  // Ten below the limit, so adding 1000 would overflow an int by 990. The counter has to stop at
  // INT_MAX; a wrapped, negative count would make the finished mission look unfinished.
  MissionItem& row = Drawn(MissionType::CollectGold, 1, 1, INT_MAX - 10);
  MissionPopupWrapper::ProcessCounter(1000, MissionType::CollectGold);
  EXPECT_EQ(Counter(MissionType::CollectGold), INT_MAX);
  EXPECT_TRUE(row.IsComplete());
}

TEST_F(MissionItemTest, TwoCountsOfOneBoardSpecialItemCompleteItsTargetOfTwo) {
  MissionItem& row = Drawn(MissionType::CollectSpecialItem, 1);
  MissionPopupWrapper::ProcessCounter(1, MissionType::CollectSpecialItem);  // the box opens on it
  EXPECT_FALSE(row.IsComplete());
  MissionPopupWrapper::ProcessCounter(1, MissionType::CollectSpecialItem);  // it joins the collection
  EXPECT_TRUE(row.IsComplete());
}

TEST_F(MissionItemTest, UnreadableStoredValuesDrawWithoutHarm) {
  MissionItem& row = Drawn(MissionType::WinRounds, 1);
  // Text under a number's key, a negative factor and a negative counter, all at once. The bar
  // falls back to its minimum width, and the reward is held at 0 where 2,000 x -4 would take 8,000
  // away.
  Prefs::SetString(row.GetTargetKey(), "lots");
  Prefs::SetInt(row.GetRewardFactorKey(), -4);
  Prefs::SetInt(row.GetCounterKey(), -50);
  row.DisplayItem();
  EXPECT_EQ(Face(row), "brown");
  EXPECT_EQ(row.progressBar->rect.sizeDelta.x, 3);
  EXPECT_EQ(row.GetReward(), 0) << "a damaged factor never charges the player";
}

struct DamagedRowCase {
  const char* what;
  int factor;
  int counter;
  int target;
  int barWidth;
};

// Stored numbers that no draw writes: the row draws, with the stars and the bar of what the
// store holds and never a reward that wrapped round.
TEST_F(MissionItemTest, ExtremeStoredNumbersDrawWithoutWrapping) {
  // At 2,000 per factor, sixty million gives 120,000,000,000, far above INT_MAX, so the reward is
  // capped there. The last row rounds to the full 660 width although the count is one short, which
  // is why its face must still be brown.
  const DamagedRowCase table[] = {
      {"a factor of sixty million", 60'000'000, 0, 700, 3},
      {"the largest factor", INT_MAX, 0, 700, 3},
      {"the lowest counter", 1, INT_MIN, 700, 3},
      {"the lowest counter of the largest target", 1, INT_MIN, INT_MAX, 3},
      {"a counter just short of the largest target", 1, INT_MAX - 1, INT_MAX, 660},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.what);
    MissionItem& item = Drawn(MissionType::WinRounds, row.factor, 1, row.counter);
    Prefs::SetInt(item.GetTargetKey(), row.target);
    item.DisplayItem();
    EXPECT_EQ(Face(item), "brown");
    EXPECT_EQ(item.progressBar->rect.sizeDelta.x, row.barWidth);
    // Computed as float because 40 x 60,000,000 is 2,400,000,000, already more than an int can
    // hold.
    const float stars = 40.0f * static_cast<float>(row.factor);
    EXPECT_EQ(item.starsItem->rect.sizeDelta.x, stars);
    EXPECT_FLOAT_EQ(item.starsItem->rect.anchoredPosition.x, (-164.0f + stars - 40.0f) * 0.5f);
    EXPECT_EQ(item.GetReward(), row.factor > 1 ? INT_MAX : 2000);
  }
}

}  // namespace
}  // namespace pelloran::testing
