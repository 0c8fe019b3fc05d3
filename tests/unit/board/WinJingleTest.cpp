#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board/WinJingle.h"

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

}  // namespace
}  // namespace pelloran
