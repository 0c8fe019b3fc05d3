#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/StatusGold.h"
#include "board/GameBoxBase.h"
#include "menus/Popups.h"
#include "platform/core/Engine.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/MotionClip.h"
#include "platform/ui/MotionPose.h"
#include "unit/menus/MainMenuFixture.h"

namespace pelloran::testing {
namespace {

// Motion is drawn on top of the game: these watch the pose it lays on objects
// over fixed steps, and that the state the game keeps moves exactly as before.
class MotionTest : public MainMenuFixture {
 protected:
  static const TweenPose& PoseOf(const std::string& path) {
    auto* pose = Object(path).GetComponent<MotionPose>();
    EXPECT_NE(pose, nullptr) << path;
    static const TweenPose rest;
    return pose ? pose->pose : rest;
  }
  // The first board, settled, and one of its closed boxes.
  GameObject* EnterFirstBoard() {
    Tap("MainMenuScreen/Games/Game1");
    Advance(kFrame);
    EXPECT_EQ(Engine::Get().CurrentScene(), "Game1Scene");
    Advance(2);
    GameObject* box = Engine::Get().Find("Box4");
    EXPECT_NE(box, nullptr);
    return box;
  }
  static constexpr double kLevel1Draw = 0.0, kNothingDraw = 0.9;
};

TEST_F(MotionTest, APopupIsOpenAtOnceAndItsDialogGrowsInOverAFifthOfASecond) {
  GameObject* shop = Popups::Open("Shop");
  ASSERT_NE(shop, nullptr);
  EXPECT_TRUE(shop->activeInHierarchy());
  EXPECT_LT(PoseOf("CanvasPopups/Shop").scale.x, 0.9f);
  EXPECT_FLOAT_EQ(PoseOf("CanvasPopups/Shop").alpha, 0.0f);
  EXPECT_TRUE(shop->GetComponent<MotionPose>()->childrenOnly);

  Advance(0.12);
  const float midway = PoseOf("CanvasPopups/Shop").scale.x;
  EXPECT_GT(midway, 0.9f);
  EXPECT_FLOAT_EQ(PoseOf("CanvasPopups/Shop").alpha, 1.0f);
  Advance(0.12);
  EXPECT_EQ(PoseOf("CanvasPopups/Shop"), TweenPose{});
  EXPECT_FALSE(shop->GetComponent<MotionClip>()->playing());
  // Drawing only: the popup's layout, and so its taps, never moved.
  EXPECT_EQ(shop->rect.localScale, (Vec3{1, 1, 1}));

  Popups::Close("Shop");
  Popups::Open("Shop");
  EXPECT_LT(PoseOf("CanvasPopups/Shop").scale.x, 0.9f);
}

TEST_F(MotionTest, EveryPopupOnTheCanvasGrowsIn) {
  for (const auto& popup : Object("CanvasPopups").children()) {
    SCOPED_TRACE(popup->name);
    auto* clip = popup->GetComponent<MotionClip>();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->controller, "popup");
    EXPECT_TRUE(clip->playOnEnable);
  }
}

TEST_F(MotionTest, TheCoinCounterPulsesWhenItsNumberChangesAndRestsAfter) {
  Advance(1);
  EXPECT_EQ(PoseOf("CanvasMainMenu/AccountHud/CoinCount"), TweenPose{});
  const int before = StatusGold::statics.coinCount;
  StatusGold::SetCointVaueRelative(5000, Time::Now(), true, false);
  Advance(0.1);
  EXPECT_GT(PoseOf("CanvasMainMenu/AccountHud/CoinCount").scale.x, 1.0f);
  Advance(0.3);
  EXPECT_EQ(StatusGold::statics.coinCount, before + 5000);
  EXPECT_EQ(PoseOf("CanvasMainMenu/AccountHud/CoinCount"), TweenPose{});
}

TEST_F(MotionTest, ABoxSquashesWhenTappedSpringsBackAndOpensAsBefore) {
  GameObject* box = EnterFirstBoard();
  ASSERT_NE(box, nullptr);
  auto* logic = box->GetComponent<GameBoxBase>();
  ASSERT_EQ(logic->state, GameBoxBase::State::Unopened);

  const int soundsBefore = box->GetComponent<AudioSource>()->playCount();
  Random::Queue({kLevel1Draw});
  Tap(box->Path());
  EXPECT_EQ(logic->state, GameBoxBase::State::OpenedPrize);
  // One sound: the opening's, not a second one for the squash.
  EXPECT_EQ(box->GetComponent<AudioSource>()->playCount(), soundsBefore + 1);
  Advance(0.06);
  EXPECT_LT(box->rect.localScale.x, 0.97f);
  Advance(0.2);
  EXPECT_EQ(box->rect.localScale, (Vec3{1, 1, 1}));
  EXPECT_EQ(logic->state, GameBoxBase::State::OpenedPrize);
  EXPECT_FALSE(box->FindChild("Nothing")->activeSelf());
}

TEST_F(MotionTest, AnEmptyBoxShowsItsNothingFaceAndStillClosesOnTime) {
  GameObject* box = EnterFirstBoard();
  ASSERT_NE(box, nullptr);
  auto* logic = box->GetComponent<GameBoxBase>();
  GameObject* nothing = box->FindChild("Nothing");
  ASSERT_NE(nothing, nullptr);

  Random::Queue({kNothingDraw});
  Tap(box->Path());
  ASSERT_EQ(logic->state, GameBoxBase::State::OpenedNoPrize);
  Advance(0.2);
  EXPECT_FALSE(nothing->activeSelf());
  Advance(0.2);
  EXPECT_TRUE(nothing->activeSelf());
  EXPECT_EQ(logic->state, GameBoxBase::State::OpenedNoPrize);
  // The box closes 0.7 s after the tap, as without the face, and the face goes with it.
  Advance(0.32);
  EXPECT_EQ(logic->state, GameBoxBase::State::Unopened);
  EXPECT_FALSE(nothing->activeSelf());
}

TEST_F(MotionTest, TheBoxesOfAWinPulseThroughTheStartDelayAndRestWhenTheirCoinsFly) {
  GameObject* idle = EnterFirstBoard();
  ASSERT_NE(idle, nullptr);
  std::vector<GameBoxBase*> won;
  for (int id : {1, 7, 13}) won.push_back(Object("Game/Board/Box" + std::to_string(id)).GetComponent<GameBoxBase>());
  Random::Queue({kLevel1Draw});
  Tap("Game/Board/Box1");
  Random::Queue({kLevel1Draw});
  Tap("Game/Board/Box7");
  Random::Queue({kLevel1Draw, 0.5, 0.9});  // the third prize, the hero's cheer, no banner
  Tap("Game/Board/Box13");
  for (GameBoxBase* box : won) ASSERT_EQ(box->state, GameBoxBase::State::CoinAnimationPhase0);

  Advance(0.3);
  for (GameBoxBase* box : won) EXPECT_GT(PoseOf(box->gameObject().Path()).scale.x, 1.02f);
  EXPECT_EQ(PoseOf(idle->Path()), TweenPose{});
  // The coins fly 1.7 s after the win, as without the pulse; then the boxes rest.
  Advance(1.3);
  for (GameBoxBase* box : won) EXPECT_EQ(box->state, GameBoxBase::State::CoinAnimationPhase1);
  Advance(0.15);
  for (GameBoxBase* box : won) {
    EXPECT_EQ(box->state, GameBoxBase::State::ResetState);
    EXPECT_EQ(PoseOf(box->gameObject().Path()), TweenPose{});
  }
}

}  // namespace
}  // namespace pelloran::testing
