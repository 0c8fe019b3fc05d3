#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "account/StatusGold.h"
#include "board/GameWrapper.h"
#include "board/WinJingle.h"
#include "platform/core/Engine.h"
#include "unit/board/BoardFixture.h"

namespace pelloran {
namespace {

// A win's size in spins picks its jingle; the cost's sign does not matter.
struct TierCase {
  int win;
  int spinCost;
  const char* clip;
};
void PrintTo(const TierCase& c, std::ostream* out) { *out << c.win << " for " << c.spinCost; }

class WinJingleTier : public ::testing::TestWithParam<TierCase> {};

TEST_P(WinJingleTier, GrowsWithTheWinMeasuredInSpins) {
  const WinJingle jingle;  // 5 and 12 spins
  EXPECT_EQ(jingle.ClipFor(GetParam().win, GetParam().spinCost), GetParam().clip);
}

INSTANTIATE_TEST_SUITE_P(WinJingle, WinJingleTier,
                         ::testing::Values(TierCase{300, -100, "win_small"}, TierCase{499, -100, "win_small"},
                                           TierCase{500, -100, "win_medium"}, TierCase{1199, -100, "win_medium"},
                                           TierCase{1200, -100, "win_big"}, TierCase{2830, -100, "win_big"},
                                           TierCase{2250, -450, "win_medium"}, TierCase{500, 100, "win_medium"},
                                           TierCase{5000, 0, "win_small"}),
                         [](const auto& c) {
                           return "Win" + std::to_string(c.param.win) + "Cost" +
                                  std::to_string(std::abs(c.param.spinCost)) + (c.param.spinCost > 0 ? "Positive" : "");
                         });

// With each real board's pay table, a set of the commonest symbol sounds small, a set of
// the second medium and every pair of the rare symbols big, so the jingle tells the
// player how good the win was whichever game they play.
class BoardJingleTiers : public testing::BoardFixture, public ::testing::WithParamInterface<int> {};

TEST_P(BoardJingleTiers, FollowTheBoardsPayTable) {
  EnterGame(GetParam());
  const WinJingle* jingle = Engine::Get().FindByPath("Game/WinJingle")->GetComponent<WinJingle>();
  ASSERT_NE(jingle, nullptr);
  const GameWrapper& board = *Engine::Get().FindByPath("Game")->GetComponent<GameWrapper>();
  const int cost = StatusGold::GetSpinCost();
  EXPECT_EQ(jingle->ClipFor(board.winAmount1, cost), "win_small");
  EXPECT_EQ(jingle->ClipFor(board.winAmount2, cost), "win_medium");
  for (int pair : {board.winAmount3, board.winAmount4, board.winAmount5})
    EXPECT_EQ(jingle->ClipFor(pair, cost), "win_big") << pair;
}

INSTANTIATE_TEST_SUITE_P(EveryGame, BoardJingleTiers, ::testing::Range(1, 8),
                         [](const auto& c) { return "Game" + std::to_string(c.param); });

}  // namespace
}  // namespace pelloran
