// The simulator plays without drawing: poses, flying coins, pulses, presses and animators are left
// out of the frame passes there. Every rule must play exactly as in a drawn run: the same balance,
// spins, level and boxes after every spin, with the same draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/StatusGold.h"
#include "board/GameWrapper.h"
#include "platform/core/Engine.h"
#include "platform/random/Random.h"
#include "unit/board/BoardFixture.h"

namespace pelloran::testing {
namespace {

class UndrawnPlayTest : public BoardFixture, public ::testing::WithParamInterface<int> {
 protected:
  // The rules' state after each of a run of paid spins on the spin button, one second apart.
  std::vector<std::string> Play(bool drawing) {
    SetUp();
    Engine::Get().SetDrawing(drawing);
    Random::Seed(11);
    EnterGame(GetParam());
    std::vector<std::string> states;
    for (int spin = 0; spin < 60; ++spin) {
      Engine::Get().Tap(*Engine::Get().Find("Game/Spin"));
      Advance(1.0);
      states.push_back(RuleState());
    }
    EXPECT_EQ(StatusGold::statics.spinCount, 60) << "every spin was paid";
    return states;
  }

  static std::string RuleState() {
    const auto& gold = StatusGold::statics;
    std::string state = std::to_string(gold.coinTargetCount) + " " + std::to_string(gold.coinCount) + " " +
                        std::to_string(gold.spinCount) + " " + std::to_string(gold.playerLevel) + " " +
                        std::to_string(gold.playerXpCount) + " " + std::to_string(gold.goldAddedSum) + " boxes";
    for (int id = 0; id < GameWrapper::kBoxCount; ++id)
      if (const GameBoxBase* box = GameWrapper::Box(id))
        state += " " + std::to_string(static_cast<int>(box->state)) + "/" + std::to_string(box->prizeLevel);
    return state;
  }
};

TEST_P(UndrawnPlayTest, SpinsWithoutDrawingLeaveTheRulesWhereDrawnSpinsDo) {
  const std::vector<std::string> drawn = Play(true);
  const std::vector<std::string> undrawn = Play(false);
  EXPECT_EQ(undrawn, drawn);
}

INSTANTIATE_TEST_SUITE_P(EveryGame, UndrawnPlayTest, ::testing::Range(1, 8));

}  // namespace
}  // namespace pelloran::testing
