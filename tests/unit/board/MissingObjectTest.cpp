/*
 * Takes animators, a slot or the win label away from a board and checks that an opening still runs
 * to its end. Each test removes its object, taps boxes with queued draws, and then checks coins,
 * counters, the mummy and the win label. The log is part of the result, since a missing object has
 * to be reported without stopping the steps that follow it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "account/StatusGold.h"
#include "board/Pirate.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"
#include "platform/store/PrefsStore.h"
#include "unit/board/BoardFixture.h"

namespace pelloran::testing {
namespace {

using State = GameBoxBase::State;

// Objects that a hook reaches may be missing; the opening that took the coins goes on.
class MissingObjectTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    // The tests provoke log lines on purpose, so echoing is off while they run and comes back on
    // in TearDown.
    Log::SetEcho(false);
    BoardConfig config;
    // The hero and the mummy are switched on without being placed on the board, so their rules run
    // with nothing to animate.
    config.enableCharacter = true;
    config.enableSideCharacter = true;
    config.withSlots = true;
    BuildBoard(config);
    // Lines logged while the board was built are dropped, so a later TakeLines returns what the
    // test itself caused.
    Log::TakeLines();
  }
  void TearDown() override {
    Log::SetEcho(true);
    BoardFixture::TearDown();
  }
};

TEST_F(MissingObjectTest, APaidSpinWithoutItsAnimatorsStillPaysArmsTheLabelAndMovesTheMummy) {
  Box(3).animator = nullptr;
  Box(3).animationSpriteRenderer = nullptr;
  ASSERT_FALSE(Pirate::statics.animator);
  ShowPrize(0, kPrizeLevel1);
  ShowPrize(1, kPrizeLevel1);
  const int coins = StatusGold::GetCoinTargetCount();
  // The box's draw, the hero's cheer (which has no hero to play on) and the label's chance.
  Random::Queue({DrawOf::kLevel1, 0.1, 0.05});
  // This third level 1 prize wins. The order of the draws matters: the label needs a draw below
  // 0.1, so it would stay unarmed if it received the cheer's 0.1 instead of 0.05.
  Engine::Get().Tap(Box(3).gameObject());
  // The spin costs 100 and the set of three pays 1000, a net gain of 900.
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), coins - 100 + 1000);
  EXPECT_EQ(Random::QueuedCount(), 0u);
  EXPECT_TRUE(GameWrapper::statics.fadeOutWinLabel);
  EXPECT_EQ(GameWrapper::statics.mummyState, GameWrapper::MummyState::Reset);
  EXPECT_EQ(Box(3).state, State::CoinAnimationPhase0);
  EXPECT_FALSE(Log::TakeLines().empty());
  // Four seconds go beyond the closing at about 3.7 s, so the box must get through its coin phases
  // without a renderer or an animator.
  Advance(4);
  EXPECT_EQ(Box(3).state, State::Unopened);
}

TEST_F(MissingObjectTest, ASpecialItemWithAMissingSlotStillCountsAndFillsTheOthers) {
  Engine::Get().Destroy(Engine::Get().FindByPath("Game/Slot1"));
  Advance(kFrame);
  TapBox(5, DrawOf::kSpecial);
  TapBox(6, DrawOf::kSpecial);
  EXPECT_EQ(Prefs::GetInt("gameSpecialWinCount1", 0), 2);
  EXPECT_EQ(Engine::Get().FindByPath("Game/Slot2")->GetComponent<Image>()->sprite.path, "Sprites/Board/special_item");
  // Neither special item is a win, so each moves the mummy on by one.
  EXPECT_EQ(GameWrapper::statics.mummyProgressCount, 2);
}

TEST_F(MissingObjectTest, AMissingWinLabelLeavesTheOtherBoardStepsRunning) {
  Engine::Get().Destroy(Engine::Get().FindByPath("Game/NiceLabel"));
  Advance(kFrame);
  GameWrapper::ActivateWinLabel(0);
  // The label is due 1.7 s after it was armed, so the board has already tried to show it by now.
  Advance(1.8);
  Random::Queue({DrawOf::kNothing});
  Engine::Get().Tap(Box(0).gameObject());
  ASSERT_EQ(GameWrapper::statics.mummyState, GameWrapper::MummyState::Walking);
  // A walk ends one second after its last step. Reaching Idle shows that the missing label did not
  // stop the mummy's update.
  Advance(1.2);
  EXPECT_EQ(GameWrapper::statics.mummyState, GameWrapper::MummyState::Idle);
  // The missing label is given up at once and logged once, and a new one can be armed.
  const std::vector<std::string> lines = Log::TakeLines();
  // Many frames have passed since the label was due, so an exact count of 1 would catch a line
  // logged in every frame.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("win label") != std::string::npos; }),
            1);
  EXPECT_FALSE(GameWrapper::statics.fadeOutWinLabel);
}

}  // namespace
}  // namespace pelloran::testing
