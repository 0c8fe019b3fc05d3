/*
 * Tests a scroll view that walks by itself from stop to stop and snaps to an item when a drag
 * ends. The fixture builds the view inactive, so a test can change the item count, speed, curve or
 * axis before StartScroller switches it on. A drag stops both the walk and a running snap; its
 * release starts a new snap, after which the walk rests and goes on from there. Positions are
 * normalized, with 1 at the top and 0 at the bottom, and time moves only through Advance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "menus/PromoScroller.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/ScrollRect.h"
#include "support/EngineFixture.h"

namespace pelloran::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class PromoScrollerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    GameObject* view = Engine::Get().CreateObject("Promo");
    // Kept inactive while the components are added, so the scroller does not start before its
    // fields are set.
    view->SetActive(false);
    scroll_ = view->AddComponent<ScrollRect>();
    scroller_ = view->AddComponent<PromoScroller>();
    scroller_->scrollRect = scroll_;
    scroller_->itemCount = 4;
    scroller_->speed = 1;
  }

  void StartScroller() {
    scroll_->gameObject().SetActive(true);
    Advance(kFrame);
  }
  // No time passes between begin and end, so the snap starts from exactly this position.
  void Release(float position) {
    Engine::Get().DragBegin(scroll_->gameObject());
    scroll_->SetVerticalNormalizedPosition(position);
    Engine::Get().DragEnd(scroll_->gameObject());
  }
  float Position() const { return scroll_->verticalNormalizedPosition(); }

  // Where the view rested for at least `seconds`, in the order it rested there.
  std::vector<float> Rests(double total, double seconds) {
    std::vector<float> rests;
    float last = Position();
    double held = 0;
    for (double t = 0; t < total; t += kFrame) {
      Advance(kFrame);
      held = Position() == last ? held + kFrame : 0;
      last = Position();
      // The second condition holds only in the frame where the rest reaches the wanted length.
      // With 3.5 seconds that is about frame 210, so a longer rest is not listed again on every
      // later frame.
      if (held >= seconds && (rests.empty() || held - kFrame < seconds)) rests.push_back(last);
    }
    return rests;
  }

  ScrollRect* scroll_ = nullptr;
  PromoScroller* scroller_ = nullptr;
};

TEST_F(PromoScrollerTest, TheWalkRestsOnTheTopThenNearTwoThirdsOneThirdAndTheBottom) {
  StartScroller();
  const auto rests = Rests(30, 3.5);
  ASSERT_GE(rests.size(), 6u);
  // The top appears once: after the bottom the walk starts over without resting there, so 0.66
  // follows 0 directly.
  const float expected[] = {1.0f, 0.66f, 0.33f, 0.0f, 0.66f, 0.33f};
  for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(rests[i], expected[i], 0.002) << "rest " << i;
}

TEST_F(PromoScrollerTest, AfterTheBottomRestTheViewJumpsToTheTopAndWalksOnWithoutARest) {
  StartScroller();
  float previous = Position();
  for (double t = 0; t < 30; t += kFrame) {
    Advance(kFrame);
    // The walk only moves down or rests, so the first rise is the jump back to the top, and
    // `previous` keeps the last position before it.
    if (Position() > previous) break;
    previous = Position();
  }
  EXPECT_NEAR(previous, 0.0f, 0.002);
  EXPECT_NEAR(Position(), 0.99f, 0.002);
  Advance(0.5);
  EXPECT_LT(Position(), 0.99f - 0.2f);
}

// Where a drag released at `released` snaps to, and where the walk goes on from:
// its stop counter is the snap's target, except that the bottom item (target 0)
// rests like the walk's own bottom stop, from which it starts over at the top.
struct SnapCase {
  int itemCount;
  float released;
  float end;
  int scrollPosition;
  float scrollValue;
};
// GoogleTest finds this by argument type and uses it to describe a failing case; otherwise it
// would print the raw bytes of the struct.
void PrintTo(const SnapCase& c, std::ostream* out) { *out << c.itemCount << " items, released at " << c.released; }

class PromoSnapTest : public PromoScrollerTest, public ::testing::WithParamInterface<SnapCase> {};

// Items lie 1/(itemCount - 1) apart. With 4 items, 0.58 * 3 = 1.74 rounds to 2, giving 2/3. With 3
// items, 0.25 * 2 = 0.5 is a half and goes to the even 0, while 0.75 * 2 = 1.5 goes to 2, the top.
TEST_P(PromoSnapTest, ADragSnapsToTheNearestItemHalvesToEven) {
  const SnapCase c = GetParam();
  scroller_->itemCount = c.itemCount;
  StartScroller();
  Release(c.released);
  Advance(1);
  EXPECT_NEAR(Position(), c.end, 1e-4);
  EXPECT_FALSE(scroller_->snapping());
  EXPECT_TRUE(scroller_->flagStartRotation);
  EXPECT_EQ(scroller_->scrollPosition, c.scrollPosition);
  EXPECT_NEAR(scroller_->scrollValue, c.scrollValue, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, PromoSnapTest,
                         ::testing::Values(SnapCase{4, 0.58f, 0.6667f, 2, 0.6667f}, SnapCase{3, 0.25f, 0.0f, 3, 1.0f},
                                           SnapCase{3, 0.75f, 1.0f, 2, 1.0f}, SnapCase{3, 0.5f, 0.5f, 1, 0.5f},
                                           SnapCase{4, 1.0f, 1.0f, 3, 1.0f}, SnapCase{4, 0.9f, 1.0f, 3, 1.0f},
                                           SnapCase{4, 0.2f, 0.3333f, 1, 0.3333f}));

TEST_F(PromoScrollerTest, AfterASnapTheWalkRestsFourSecondsThenMovesToTheNextStop) {
  StartScroller();
  Release(0.58f);
  Advance(0.2);
  ASSERT_NEAR(Position(), 0.6667f, 1e-4);
  Advance(3.7);
  EXPECT_NEAR(Position(), 0.6667f, 1e-4);
  // About 3.9 of the four seconds have passed, so the remainder of this rest is too short to be
  // listed and the first entry is the next stop.
  const auto rests = Rests(10, 3.5);
  ASSERT_FALSE(rests.empty());
  EXPECT_NEAR(rests.front(), 0.33f, 0.01);
}

TEST_F(PromoScrollerTest, ASnapOntoTheBottomItemRestsThereAndThenStartsOverFromTheTop) {
  StartScroller();
  Release(0.1f);
  Advance(3.5);
  EXPECT_EQ(Position(), 0.0f);
  Advance(0.7);
  // About 4.2 seconds after the release the view is already below the top but not yet at 0.66, so
  // it has jumped and is walking down.
  EXPECT_GT(Position(), 0.66f);
  EXPECT_LT(Position(), 1.0f);
  const auto rests = Rests(10, 3.5);
  ASSERT_FALSE(rests.empty());
  EXPECT_NEAR(rests.front(), 0.66f, 0.002);
}

TEST_F(PromoScrollerTest, TheSnapFollowsTheEasingCurveWithItsOutputLimited) {
  scroller_->itemCount = 3;
  scroller_->speed = 0.25f;
  // The release at 0.25 snaps to 0, and covering 0.25 at speed 0.25 takes one second, so curve
  // times equal seconds here. At 0.5 the curve gives 0.9, leaving 0.025. At 0.75 its 1.5 is
  // limited to 1, so the view stands on the target without overshooting while the snap is still
  // running.
  scroller_->curve.keys = {{0, 0}, {0.5f, 0.9f}, {0.75f, 1.5f}, {1, 1}};
  StartScroller();
  Release(0.25f);
  Advance(0.5);
  EXPECT_NEAR(Position(), 0.25f - 0.25f * 0.9f, 0.006);
  Advance(0.25);
  EXPECT_FLOAT_EQ(Position(), 0.0f);
  EXPECT_TRUE(scroller_->snapping());
}

TEST_F(PromoScrollerTest, ADragDuringASnapStopsIt) {
  // Slow enough that the snap over about 0.087 takes some 1.7 seconds and is still running when
  // the second drag begins.
  scroller_->speed = 0.05f;
  StartScroller();
  Release(0.58f);
  Advance(0.5);
  Engine::Get().DragBegin(scroll_->gameObject());
  scroll_->SetVerticalNormalizedPosition(0.1f);
  Advance(3);
  EXPECT_EQ(Position(), 0.1f);
  EXPECT_FALSE(scroller_->flagStartRotation);
  Engine::Get().DragEnd(scroll_->gameObject());
  // The snap from 0.1 to 0 takes two seconds, and the rest at the bottom lasts through the third.
  Advance(3);
  EXPECT_FLOAT_EQ(Position(), 0.0f);
}

TEST_F(PromoScrollerTest, WithoutASpeedTheViewJumpsOntoTheItem) {
  scroller_->speed = 0;
  StartScroller();
  Release(0.58f);
  Advance(kFrame);
  EXPECT_NEAR(Position(), 0.6667f, 1e-4);
}

TEST_F(PromoScrollerTest, AHorizontalScrollerSnapsOnItsOwnAxis) {
  scroller_->direction = PromoScroller::SnapDirection::Horizontal;
  StartScroller();
  Engine::Get().DragBegin(scroll_->gameObject());
  // Horizontally 0.4 * 3 = 1.2 rounds to item 1, at 1/3; the vertical 0.9 must stay exactly as the
  // drag left it.
  scroll_->normalizedPosition = {0.4f, 0.9f};
  Engine::Get().DragEnd(scroll_->gameObject());
  Advance(1);
  EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), 0.3333f, 1e-4);
  EXPECT_EQ(Position(), 0.9f);
}

struct BadSetUp {
  bool withView;
  int itemCount;
  const char* error;
};
void PrintTo(const BadSetUp& c, std::ostream* out) {
  *out << (c.withView ? "with" : "without") << " view, " << c.itemCount << " items";
}

class PromoSetUpErrorTest : public PromoScrollerTest, public ::testing::WithParamInterface<BadSetUp> {};

TEST_P(PromoSetUpErrorTest, LogsTheErrorAndLeavesTheViewAndTheWalkStill) {
  const BadSetUp c = GetParam();
  scroller_->itemCount = c.itemCount;
  StartScroller();
  // Taken away only after the start, so it is the release that meets the missing view. Position()
  // still works because it reads the fixture's own pointer.
  if (!c.withView) scroller_->scrollRect = nullptr;
  {
    QuietLog quiet;
    Log::TakeLines();
    Release(0.58f);
    // Longer than the four-second rest, so a walk that had gone on would have moved the view, and
    // an error logged per frame would break the single line expected below.
    Advance(10);
  }
  EXPECT_EQ(Log::TakeLines(), std::vector<std::string>{std::string("error: ") + c.error});
  EXPECT_EQ(Position(), 0.58f);
  EXPECT_FALSE(scroller_->flagStartRotation);
  EXPECT_FALSE(scroller_->snapping());
}

// One item needs its own error because the spacing 1/(itemCount - 1) would divide by zero.
INSTANTIATE_TEST_SUITE_P(Cases, PromoSetUpErrorTest,
                         ::testing::Values(BadSetUp{false, 4, "Scroll Rect can not be null"},
                                           BadSetUp{true, 0, "Item count can not be zero"},
                                           BadSetUp{true, 1, "Item count must be at least 2 to snap"}));

}  // namespace
}  // namespace pelloran::testing
