/*
 * Follows the mummy along its progress track: openings without a win move it on, the tenth starts
 * an attack that takes an open prize, and a win sends it back. Its state, count and slider are
 * static and outlive a board, while the attack and the walk end by the clock. The tests therefore
 * open boxes without moving time and then advance past the moment in question.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/Mummy.h"
#include "platform/core/Engine.h"
#include "platform/random/Random.h"
#include "platform/ui/Slider.h"
#include "unit/board/BoardFixture.h"

namespace pelloran::testing {
namespace {

using MummyState = GameWrapper::MummyState;
using State = GameBoxBase::State;

class MummyTrackTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    BoardConfig config;
    config.enableSideCharacter = true;
    config.withMummy = true;
    BuildBoard(config);
  }
  // Openings without a win on the closed boxes, from id 0 up.
  static void LoseOpenings(int count) {
    for (int id = 0; id < GameWrapper::kBoxCount && count > 0; ++id) {
      // Open boxes are passed over before a draw is queued, so draws and openings stay in step.
      // With prizes in boxes 11 and 13, ten openings use ids 0 to 9 and the next one uses id 10.
      // If too few boxes are closed, fewer openings happen.
      if (Box(id).state != State::Unopened) continue;
      Random::Queue({DrawOf::kNothing});
      Engine::Get().Tap(Box(id).gameObject());
      --count;
    }
  }
  static float Shown() { return GameWrapper::statics.mummyProgressSliderStatic->value(); }
  static Animator& MummyAnimator() { return *Mummy::statics.animator; }
  static const auto& s() { return GameWrapper::statics; }
};

TEST_F(MummyTrackTest, TheTenthOpeningWithoutAWinTakesTheLowestOpenPrizeAfterTheAttack) {
  // Box 11 is the lower of the two both by id and by level, so it is the one to be taken.
  ShowPrize(11, kPrizeLevel1);
  ShowPrize(13, kPrizeLevel2);
  LoseOpenings(9);
  EXPECT_EQ(s().mummyState, MummyState::Walking);
  EXPECT_EQ(s().mummyProgressCount, 9);
  EXPECT_EQ(Shown(), 9);
  EXPECT_TRUE(MummyAnimator().GetBool("boolMummyWalk"));

  LoseOpenings(1);
  EXPECT_EQ(s().mummyState, MummyState::Attack);
  EXPECT_EQ(Shown(), 10);
  EXPECT_FALSE(MummyAnimator().GetBool("boolMummyWalk"));
  const auto& fired = MummyAnimator().triggersFired();
  EXPECT_NE(std::find(fired.begin(), fired.end(), "goMummyAttack"), fired.end());
  // An opening during the attack is not counted, so the progress stays at 10.
  LoseOpenings(1);
  EXPECT_EQ(s().mummyProgressCount, 10);

  // The attack lasts about 0.7 s: the prize is still there at 0.6 s and gone at 0.8 s.
  Advance(0.6);
  EXPECT_EQ(Box(11).state, State::OpenedPrize);
  Advance(0.2);
  EXPECT_EQ(Box(11).state, State::Unopened);
  EXPECT_EQ(Box(13).state, State::OpenedPrize);
  EXPECT_EQ(s().mummyState, MummyState::Idle);
  EXPECT_EQ(Shown(), 0);
}

TEST_F(MummyTrackTest, AnAttackWithoutOpenPrizesTakesNothing) {
  LoseOpenings(10);
  Advance(0.8);
  EXPECT_EQ(s().mummyState, MummyState::Idle);
  EXPECT_EQ(s().mummyProgressCount, 0);
}

TEST_F(MummyTrackTest, TheWalkEndsOneSecondAfterTheLastStep) {
  LoseOpenings(1);
  Advance(0.5);
  LoseOpenings(1);
  // This is 1.4 s after the first step but 0.9 s after the second, so the walk goes on only
  // because each step restarts its second.
  Advance(0.9);
  EXPECT_EQ(s().mummyState, MummyState::Walking);
  Advance(0.2);
  EXPECT_EQ(s().mummyState, MummyState::Idle);
  EXPECT_FALSE(MummyAnimator().GetBool("boolMummyWalk"));
  EXPECT_EQ(s().mummyProgressCount, 2);
}

TEST_F(MummyTrackTest, AWinDuringTheAttackCancelsItAndTakesNothing) {
  ShowPrize(14, kPrizeLevel3);
  LoseOpenings(10);
  ASSERT_EQ(s().mummyState, MummyState::Attack);
  // This prize pairs with the one in box 14, and the win replaces the attack before it can land.
  TapBox(12, DrawOf::kLevel3);
  EXPECT_EQ(s().mummyState, MummyState::Reset);
  Advance(0.8);
  EXPECT_EQ(s().mummyState, MummyState::Idle);
  EXPECT_EQ(Shown(), 0);
  // Box 14 was released by the win and is still showing its coins. Had the attack taken it, it
  // would be closed.
  EXPECT_NE(Box(14).state, State::Unopened);
}

TEST_F(MummyTrackTest, ASpecialItemAloneIsAnOpeningWithoutAWin) {
  TapBox(0, DrawOf::kSpecial);
  EXPECT_EQ(s().mummyProgressCount, 1);
  EXPECT_EQ(s().mummyState, MummyState::Walking);
}

// An attack left running on a board without the track still resolves there.
TEST_F(MummyTrackTest, ABoardWithoutTheTrackResolvesACarriedAttackSilently) {
  ShowPrize(2, kPrizeLevel1);
  LoseOpenings(10);
  // The attack lives in static state, so destroying the board does not end it.
  Engine::Get().Destroy(board_);
  Advance(kFrame);
  BuildBoard();
  ShowPrize(4, kPrizeLevel1);
  ASSERT_EQ(s().mummyState, MummyState::Attack);
  // A short advance is enough, because most of the attack's time had passed before the second
  // board was ready.
  Advance(0.2);
  EXPECT_EQ(s().mummyState, MummyState::Idle);
  // The attack takes a prize from the board that exists when it ends, not from the one where it
  // began.
  EXPECT_EQ(Box(4).state, State::Unopened);
}

}  // namespace
}  // namespace pelloran::testing
