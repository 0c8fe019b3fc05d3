/*
 * Checks the movement laid over the game: coins that fly to the counter, box contents that pop in,
 * popups that shrink away and sparkles in the menu. The tests queue random draws to fix what a box
 * holds, then advance the clock to just before and just after a known moment. They compare the
 * picture with the game's own state, which must keep its timing. Several moments count from the
 * last tap, so an extra Advance in between shifts the checks that follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "account/StatusGold.h"
#include "board/BoxContentPop.h"
#include "board/CoinFlight.h"
#include "board/GameBoxBase.h"
#include "menus/Popups.h"
#include "platform/core/Engine.h"
#include "platform/random/Random.h"
#include "platform/ui/Layout.h"
#include "platform/ui/MotionClip.h"
#include "platform/ui/MotionExit.h"
#include "platform/ui/MotionPose.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "unit/menus/MainMenuFixture.h"

namespace pelloran::testing {
namespace {

// Maps the middle of the object's own rectangle to canvas coordinates, so objects under different
// parents can be compared.
Vec2 CentreOf(const GameObject& object) {
  const Placement p = PlacementOf(object);
  return p.toCanvas.Apply({p.size.x / 2, p.size.y / 2});
}

struct Bounds {
  float left, top, right, bottom;
  // The comparisons are strict, so rectangles that merely share an edge do not meet: one ending at
  // 10 and one starting at 10 are apart.
  bool Meets(const Bounds& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};
Bounds BoundsOf(const GameObject& object) {
  const Placement p = PlacementOf(object);
  // Two opposite corners are enough for an object that is not rotated. The minimum and maximum
  // below keep the sides in order if the transform mirrors it.
  const Vec2 a = p.toCanvas.Apply({0, 0}), b = p.toCanvas.Apply({p.size.x, p.size.y});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Motion that watches the board and the popups: coins flying to the counter, a
// box's content popping in, popups shrinking away. The game's own state moves
// exactly as it does without them.
class MotionFlightTest : public MainMenuFixture {
 protected:
  void EnterFirstBoard() {
    Tap("MainMenuScreen/Games/Game1");
    Advance(kFrame);
    ASSERT_EQ(Engine::Get().CurrentScene(), "Game1Scene");
    Advance(2);
    // Whatever popup the entry opened is closed, so that the taps that follow meet the bare board.
    Popups::CloseAll();
  }
  // Three prizes of level 1 in boxes 1, 7 and 13: a win whose coins fly 1.7 s after the last tap.
  void WinOnThreeBoxes() {
    for (int id : {1, 7}) {
      // Queued just before its own tap, so the draw goes to this box.
      Random::Queue({kLevel1Draw});
      Tap("Game/Board/Box" + std::to_string(id));
    }
    Random::Queue({kLevel1Draw, 0.9, 0.9});  // the third prize, no cheer, no banner
    Tap("Game/Board/Box13");
  }
  static CoinFlight& Flight() { return *Object("CanvasMainMenu/CoinFlights").GetComponent<CoinFlight>(); }
  static std::vector<GameObject*> CoinsShown() {
    std::vector<GameObject*> shown;
    // These are plain pointers to children that the scene owns, good only while the flight object
    // exists.
    for (const auto& coin : Object("CanvasMainMenu/CoinFlights").children())
      if (coin->activeSelf()) shown.push_back(coin.get());
    return shown;
  }
  // The lowest draw gives a level 1 prize and 0.9 gives an empty box when it is the first draw of
  // a tap. The 0.9 values queued after a prize answer later questions of the same tap.
  static constexpr double kLevel1Draw = 0.0, kNothingDraw = 0.9;
};

TEST_F(MotionFlightTest, AWinsCoinsFlyFromItsBoxesToTheCounterAsTheCounterStartsCounting) {
  EnterFirstBoard();
  WinOnThreeBoxes();
  // Read after the last tap, so the comparisons below see only what is paid out later.
  const int coinsBefore = StatusGold::statics.coinCount;
  Advance(1.6);
  EXPECT_EQ(Flight().flying(), 0) << "no coin flies during the start delay";
  EXPECT_EQ(StatusGold::statics.coinCount, coinsBefore);

  Advance(0.16);  // the boxes' coins fly 1.7 s after the win, at the frame after the moment
  ASSERT_EQ(Object("Game/Board/Box13").GetComponent<GameBoxBase>()->state, GameBoxBase::State::ResetState);
  // The count includes coins that still wait, unlike CoinsShown, which lists those already
  // visible.
  EXPECT_EQ(Flight().flying(), 3 * Flight().coinsPerBox);
  // Staggered: the first coins are out, the later ones still wait in their boxes.
  const auto early = CoinsShown();
  EXPECT_GT(early.size(), 0u);
  EXPECT_LT(early.size(), static_cast<size_t>(3 * Flight().coinsPerBox));

  const Vec2 counter = CentreOf(Object("CanvasMainMenu/AccountHud/CoinIcon"));
  const Vec2 box13 = CentreOf(Object("Game/Board/Box13"));
  // This is 2.06 s after the last tap, about 0.36 s into the flight.
  Advance(0.3);
  // Starts above any real distance, so with no coin visible the check below fails instead of
  // passing.
  float nearest = 1e9f;
  for (GameObject* coin : CoinsShown())
    nearest = std::min(nearest, std::hypot(CentreOf(*coin).x - counter.x, CentreOf(*coin).y - counter.y));
  // The yardstick is the way from box 13 to the counter: if that were 500 units, some coin would
  // have to be within 150.
  EXPECT_LT(nearest, 0.3f * std::hypot(box13.x - counter.x, box13.y - counter.y)) << "a coin is close to the counter";
  EXPECT_GT(StatusGold::statics.coinCount, coinsBefore) << "the counter counts while they land";

  Advance(0.6);
  EXPECT_EQ(Flight().flying(), 0);
  EXPECT_TRUE(CoinsShown().empty());
}

// The flights outlive the board and rest between wins: a board loaded again has new boxes.
TEST_F(MotionFlightTest, CoinsFlyAgainOnABoardLoadedAgain) {
  EnterFirstBoard();
  WinOnThreeBoxes();
  // Four seconds cover the delay of 1.7 s and the flight, so the first win has no coins left in
  // the air when the board is replaced.
  Advance(4);
  ASSERT_EQ(Flight().flying(), 0);
  ASSERT_TRUE(Engine::Get().LoadSceneNow("Game1Scene"));
  Advance(2);
  Popups::CloseAll();
  WinOnThreeBoxes();
  // The same moment as 1.6 and 0.16 in the test above, just past the start at 1.7 s.
  Advance(1.76);
  EXPECT_EQ(Flight().flying(), 3 * Flight().coinsPerBox);
}

TEST_F(MotionFlightTest, NoCoinsFlyForAMissOrAPrizeWithoutAWin) {
  EnterFirstBoard();
  Random::Queue({kNothingDraw});
  Tap("Game/Board/Box2");
  Random::Queue({kLevel1Draw, 0.9});
  Tap("Game/Board/Box3");
  // Twelve steps of 0.25 s make 3 s, well past the 1.7 s at which a win's coins would start.
  for (int i = 0; i < 12; ++i) {
    Advance(0.25);
    EXPECT_EQ(Flight().flying(), 0);
  }
}

TEST_F(MotionFlightTest, ABoxsContentPopsInWhenThePuffGivesWayAndTheBoxKeepsItsTimes) {
  EnterFirstBoard();
  GameObject& box = Object("Game/Board/Box4");
  auto* logic = box.GetComponent<GameBoxBase>();
  auto* pose = box.GetComponent<MotionPose>();
  Random::Queue({kLevel1Draw, 0.9});
  Tap(box.Path());
  // Stops 0.02 s before the content is due; the next step ends 0.02 s after it.
  Advance(0.68);
  EXPECT_FALSE(box.GetComponent<MotionClip>()->playing()) << "no pop while the puff shows";
  EXPECT_EQ(logic->image->color.a, 0.0f);
  Advance(0.04);  // the face shows 0.7 s after the tap, as before
  EXPECT_EQ(logic->image->color.a, 1.0f);
  EXPECT_EQ(logic->state, GameBoxBase::State::OpenedPrize);
  EXPECT_LT(pose->pose.scale.x, 0.9f) << "it starts small";
  Advance(0.1);
  EXPECT_GT(pose->pose.scale.x, 1.0f) << "and overshoots";
  Advance(0.3);
  EXPECT_EQ(pose->pose, TweenPose{});
  // The pop lives in the pose alone, so the box's own scale is untouched.
  EXPECT_EQ(box.rect.localScale, (Vec3{1, 1, 1}));

  // An empty box closes without a pop of its closed face.
  GameObject& empty = Object("Game/Board/Box5");
  Random::Queue({kNothingDraw});
  Tap(empty.Path());
  // Looks every tenth of a second for one second, since a single look at the end would miss a
  // short pop.
  for (int i = 0; i < 10; ++i) {
    Advance(0.1);
    EXPECT_FALSE(empty.GetComponent<MotionClip>()->playing());
  }
  EXPECT_EQ(empty.GetComponent<GameBoxBase>()->state, GameBoxBase::State::Unopened);
}

TEST_F(MotionFlightTest, AChestWobblesLiftsItsLidAndBurstsAllBeforeItsContentShows) {
  EnterFirstBoard();
  GameObject& box = Object("Game/Board/Box4");
  const auto* look = box.FindChild("Animation")->GetComponent<SpriteRenderer>();
  ASSERT_NE(look, nullptr);
  Random::Queue({kLevel1Draw, 0.9});
  Tap(box.Path());
  // Times count from the tap, not from the previous row. The loop advances by the difference, for
  // example 0.07 s from 0.03 to 0.1.
  const struct {
    double at;
    const char* shows;
  } timeline[] = {{0.03, "box_wobble_0"}, {0.1, "box_wobble_1"},  {0.17, "box_lid_0"},
                  {0.24, "box_lid_1"},    {0.4, "box_explosion"}, {0.68, "box_explosion"}};
  double now = 0;
  for (const auto& step : timeline) {
    SCOPED_TRACE(step.at);
    Advance(step.at - now);
    now = step.at;
    EXPECT_TRUE(look->enabled());
    // Only part of the path is compared, so the folder and the file ending may change freely.
    EXPECT_NE(look->sprite.path.find(step.shows), std::string::npos) << look->sprite.path;
  }
  Advance(0.72 - now);  // the content shows 0.7 s after the tap, as it always did
  EXPECT_FALSE(look->enabled());
  EXPECT_EQ(box.GetComponent<GameBoxBase>()->image->color.a, 1.0f);
}

TEST_F(MotionFlightTest, AClosedPopupIsClosedAtOnceAndOnlyItsPictureShrinksAway) {
  GameObject* shop = Popups::Open("Shop");
  ASSERT_NE(shop, nullptr);
  Advance(0.5);
  // Kept across the closing, because the object is deactivated and not destroyed, and its exit can
  // still be asked for a pose.
  auto* exit = shop->GetComponent<MotionExit>();
  ASSERT_NE(exit, nullptr);
  EXPECT_FALSE(exit->Pose());

  Popups::Close("Shop");
  EXPECT_FALSE(shop->activeSelf()) << "closed as the game sees it";
  // Find no longer returns the closed popup, although the object still exists and its picture is
  // still leaving.
  EXPECT_EQ(Engine::Get().Find("CanvasPopups/Shop"), nullptr);
  ASSERT_TRUE(exit->Pose());
  Advance(0.1);
  ASSERT_TRUE(exit->Pose());
  EXPECT_LT(exit->Pose()->scale.x, 1.0f);
  EXPECT_LT(exit->Pose()->alpha, 1.0f);
  // Together 0.22 s since the closing, just past the 0.2 s that the exit lasts.
  Advance(0.12);
  EXPECT_FALSE(exit->Pose()) << "gone after a fifth of a second";

  // Opened again while it leaves: it simply shows.
  Popups::Open("Shop");
  Advance(0.3);
  Popups::Close("Shop");
  // Only 0.05 s in, the exit is still running, so reopening has to cancel it.
  Advance(0.05);
  Popups::Open("Shop");
  EXPECT_FALSE(exit->Pose());
  EXPECT_TRUE(shop->activeSelf());
}

TEST_F(MotionFlightTest, EveryPopupShrinksAwayWhenItCloses) {
  // Walks the canvas's children, so a popup added later without an exit fails here by name.
  for (const auto& popup : Object("CanvasPopups").children()) {
    SCOPED_TRACE(popup->name);
    auto* exit = popup->GetComponent<MotionExit>();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->controller, "popup");
    EXPECT_TRUE(exit->childrenOnly) << "the backdrop keeps covering the screen while it fades";
  }
}

TEST_F(MotionFlightTest, TheMenusSparklesTwinkleBesideTheTextsNeverOverThem) {
  const GameObject& sparkles = Object("MainMenuScreen/Sparkles");
  ASSERT_FALSE(sparkles.children().empty());
  std::vector<const GameObject*> texts;
  for (const char* root : {"MainMenuScreen", "CanvasMainMenu"}) {
    // The tree is walked with a list of open nodes instead of recursion; the order does not matter
    // for collecting.
    std::vector<const GameObject*> open{&Object(root)};
    while (!open.empty()) {
      const GameObject* o = open.back();
      open.pop_back();
      // Skips the whole branch, since nothing below an inactive object is shown.
      if (!o->activeInHierarchy()) continue;
      if (const auto* text = o->GetComponent<Text>(); text && !text->text.empty()) texts.push_back(o);
      // What scrolls shows only inside its view: the view stands for all of its texts.
      if (o->GetComponent<ScrollRect>()) {
        texts.push_back(o);
        continue;
      }
      for (const auto& child : o->children()) open.push_back(child.get());
    }
  }
  // Guards the loop below, which would pass without checking anything if the walk had found no
  // texts.
  ASSERT_GT(texts.size(), 5u);
  for (const auto& sparkle : sparkles.children()) {
    SCOPED_TRACE(sparkle->name);
    for (const GameObject* text : texts) EXPECT_FALSE(BoundsOf(*sparkle).Meets(BoundsOf(*text))) << text->Path();
  }
}

}  // namespace
}  // namespace pelloran::testing
