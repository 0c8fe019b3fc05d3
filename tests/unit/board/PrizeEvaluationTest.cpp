/*
 * Checks how open prizes are turned into wins: which sets pay, how much, which boxes are released,
 * and what a win does to the label, the counter and the mummy. A test places prizes directly, runs
 * one evaluation and compares the balance before and after. Labels, levels and the mummy are
 * static state that lasts from one table case to the next, so the loops reset what the next case
 * depends on. Draws are queued first because small wins use them to decide about their label.
 */
#include <gtest/gtest.h>

#include <vector>

#include "account/StatusGold.h"
#include "platform/random/Random.h"
#include "unit/board/BoardFixture.h"

namespace pelloran::testing {
namespace {

using State = GameBoxBase::State;

class PrizeEvaluationTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    BuildBoard();
    FarFromLevelUp();
  }
  // Wins then only pay their prize: no level-up bonus on top.
  static void FarFromLevelUp() { StatusGold::statics.playerXpCountTrashold = 1'000'000'000; }
  // Open prizes as (box id, level); then one evaluation; returns the coins it paid.
  static int Evaluate(std::initializer_list<std::pair<int, int>> prizes) {
    for (const auto& [id, level] : prizes) ShowPrize(id, level);
    // The balance is read after the prizes are placed, so the result holds only what the
    // evaluation paid.
    const int before = StatusGold::GetCoinTargetCount();
    GameWrapper::CheckForPrizes();
    return StatusGold::GetCoinTargetCount() - before;
  }
};

// Prizes are pairs of box id and level. A box that is in neither of the last two lists is not
// checked.
struct PrizeCase {
  const char* what;
  std::initializer_list<std::pair<int, int>> prizes;
  int playerLevel;
  int paid;
  std::vector<int> released;
  std::vector<int> stillOpen;
};

// Win amounts of the test board: 1000, 2000, 10000, 12000 and 11000.
TEST_F(PrizeEvaluationTest, CountedSetsPayTheirWinTimesTheMultiplierAndReleaseTheirBoxes) {
  // Rules add up within one evaluation. Two level 3 and one level 4 prize pay 10000 + 11000 =
  // 21000, and a second level 4 adds 12000 to make 33000, with the mixed rule paid once. The case
  // with every kind pays 1000 + 2000 + 11000 = 14000. Player level 3 multiplies by 1.15, so 2000
  // becomes 2300.
  const PrizeCase cases[] = {
      {"three level-1 prizes anywhere", {{0, 1}, {7, 1}, {14, 1}}, 1, 1000, {0, 7, 14}, {}},
      {"two level-1 prizes pay nothing", {{0, 1}, {7, 1}}, 1, 0, {}, {0, 7}},
      {"three level-2 prizes at level 3", {{1, 2}, {2, 2}, {3, 2}}, 3, 2300, {1, 2, 3}, {}},
      {"a level-3 pair at level 1", {{4, 3}, {10, 3}}, 1, 10000, {4, 10}, {}},
      {"a level-4 pair", {{4, 4}, {10, 4}}, 1, 12000, {4, 10}, {}},
      {"a level-3 and a level-4 prize", {{5, 3}, {6, 4}}, 1, 11000, {5, 6}, {}},
      {"two level-3 and a level-4 pay rules 3 and 5", {{5, 3}, {6, 3}, {7, 4}}, 1, 21000, {5, 6, 7}, {}},
      {"two of each pay rules 3, 4 and 5", {{5, 3}, {6, 3}, {7, 4}, {8, 4}}, 1, 33000, {5, 6, 7, 8}, {}},
      {"a special item alone is no win", {{9, 5}}, 1, 0, {}, {}},
      {"sets of every kind at once",
       {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 3}, {7, 4}},
       1,
       14000,
       {0, 1, 2, 3, 4, 5, 6, 7},
       {}},
  };
  for (const PrizeCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Boxes left over from the case before would join the next set and change what it pays.
    for (int id = 0; id < GameWrapper::kBoxCount; ++id) Box(id).ResetState();
    StatusGold::statics.playerLevel = c.playerLevel;
    // These draws are for the labels of rules 1 and 2 and are too high to arm either. Cases with
    // fewer small wins leave some over, so the queue is cleared at the end of each round.
    Random::Queue({0.9, 0.9});
    EXPECT_EQ(Evaluate(c.prizes), c.paid);
    for (int id : c.released) EXPECT_EQ(Box(id).state, State::CoinAnimationPhase0) << "box " << id;
    for (int id : c.stillOpen) EXPECT_EQ(Box(id).state, State::OpenedPrize) << "box " << id;
    Random::ClearQueue();
  }
}

TEST_F(PrizeEvaluationTest, ASpecialItemIsReleasedIntoItsDelayedClosing) {
  Evaluate({{9, 5}, {3, 1}});
  EXPECT_EQ(Box(9).state, State::ResetWithDelay);
  // The special item moves on although nothing was won, while the single level 1 prize keeps
  // waiting for two more.
  EXPECT_EQ(Box(3).state, State::OpenedPrize);
}

TEST_F(PrizeEvaluationTest, WinsAreCountedIntoTheBalanceAtOnceAndOnTheCounterAfterTheDelay) {
  Evaluate({{4, 3}, {10, 3}});
  // The coins belong to the balance at once, but the counter still shows 30000 and starts to
  // follow 1.7 s later. The 10000 won also count as experience.
  EXPECT_EQ(StatusGold::statics.delay, Now().AddSeconds(1.7));
  EXPECT_EQ(StatusGold::GetPlayerXpCount(), 10000);
  EXPECT_EQ(StatusGold::statics.coinCount, 30000);
}

TEST_F(PrizeEvaluationTest, ReleasingALevelOnlyMovesOpenPrizesOfThatLevel) {
  ShowPrize(0, 1);
  ShowPrize(1, 2);
  // This box has the right level but is already showing its coins. Releasing it again would throw
  // it back to the first coin phase.
  Box(2).state = State::CoinAnimationPhase1;
  Box(2).prizeLevel = 1;
  GameWrapper::ResetStateForLevel(1);
  EXPECT_EQ(Box(0).state, State::CoinAnimationPhase0);
  // The first coin phase lasts 0.7 s, counted from the release.
  EXPECT_EQ(Box(0).dateChangeState, Now().AddSeconds(0.7));
  EXPECT_EQ(Box(1).state, State::OpenedPrize);
  EXPECT_EQ(Box(2).state, State::CoinAnimationPhase1);
}

TEST_F(PrizeEvaluationTest, APairArmsTheBigWinLabelToComeUpWithTheCoins) {
  Evaluate({{4, 3}, {10, 3}});
  EXPECT_TRUE(GameWrapper::statics.fadeOutWinLabel);
  EXPECT_EQ(GameWrapper::statics.labelIndex, 2);
  // The label waits the same 1.7 s as the coin counter, so both start together.
  EXPECT_EQ(GameWrapper::statics.delay, Now().AddSeconds(1.7));
}

// The draw decides whether a small win arms its label. When no label is armed, labelIndex keeps
// the 0 set before the case.
struct LabelCase {
  const char* what;
  std::initializer_list<std::pair<int, int>> prizes;
  double draw;
  bool armed;
  int labelIndex;
};

TEST_F(PrizeEvaluationTest, SmallWinsArmTheirLabelOnlyWhenTheDrawIsLowEnough) {
  // A label is armed when the draw is below its limit, 0.1 for rule 1 and 0.5 for rule 2. Rule 3
  // arms without a draw: after a failed 0.5 for rule 1 it sets index 2, but after 0.05 the label
  // of rule 1 is already pending and keeps index 0.
  const LabelCase cases[] = {
      {"rule 1 below 0.1", {{0, 1}, {1, 1}, {2, 1}}, 0.099, true, 0},
      {"rule 1 at 0.1", {{0, 1}, {1, 1}, {2, 1}}, 0.1, false, 0},
      {"rule 2 below 0.5", {{0, 2}, {1, 2}, {2, 2}}, 0.49, true, 1},
      {"rule 2 at 0.5", {{0, 2}, {1, 2}, {2, 2}}, 0.5, false, 0},
      {"rule 1 without its label, then rule 3", {{0, 1}, {1, 1}, {2, 1}, {3, 3}, {4, 3}}, 0.5, true, 2},
      {"rule 1 with its label hides rule 3's", {{0, 1}, {1, 1}, {2, 1}, {3, 3}, {4, 3}}, 0.05, true, 0},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (int id = 0; id < GameWrapper::kBoxCount; ++id) Box(id).ResetState();
    // A label still pending from the case before would block the arming under test.
    GameWrapper::statics.fadeOutWinLabel = false;
    GameWrapper::statics.labelIndex = 0;
    Random::Queue({c.draw});
    Evaluate(c.prizes);
    EXPECT_EQ(Random::QueuedCount(), 0u);
    EXPECT_EQ(GameWrapper::statics.fadeOutWinLabel, c.armed);
    EXPECT_EQ(GameWrapper::statics.labelIndex, c.labelIndex);
  }
}

TEST_F(PrizeEvaluationTest, ALabelPendingOrShowingIgnoresFurtherArming) {
  GameWrapper::ActivateWinLabel(1);
  const DateTime armedAt = GameWrapper::statics.delay;
  Advance(0.5);
  // Neither the index nor the time may change, or a run of wins could keep pushing the label back.
  GameWrapper::ActivateWinLabel(2);
  EXPECT_EQ(GameWrapper::statics.labelIndex, 1);
  EXPECT_EQ(GameWrapper::statics.delay, armedAt);
}

TEST_F(PrizeEvaluationTest, ARowOpensItsThreeBoxesFreeOfChargeTopFirst) {
  // Three level 1 draws make a set, so the row pays 1000 on top of 30000 and takes nothing for its
  // openings.
  Random::Queue({DrawOf::kLevel1, DrawOf::kLevel1, DrawOf::kLevel1});
  GameWrapper::ActivateRow(3);
  // The third level-1 prize completes a set inside the row's own openings.
  for (int id : {3, 8, 13}) EXPECT_EQ(Box(id).state, State::CoinAnimationPhase0) << "box " << id;
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), 31000);
  EXPECT_EQ(StatusGold::GetSpinCount(), 0);
}

class MummyRulesTest : public PrizeEvaluationTest {
 protected:
  void SetUp() override {
    // The base fixture is called directly, because the parent's SetUp would first build a board
    // without the mummy. The level-up limit it would have set is therefore set again below.
    BoardFixture::SetUp();
    BoardConfig config;
    config.enableSideCharacter = true;
    BuildBoard(config);
    FarFromLevelUp();
  }
};

TEST_F(MummyRulesTest, AWinSendsTheMummyBackEvenDuringAnAttack) {
  // A level 3 and a level 4 prize are the smallest mixed win. It has to send the mummy back from
  // each of these states and give it 0.7 s to return.
  for (auto from : {GameWrapper::MummyState::Idle, GameWrapper::MummyState::Walking, GameWrapper::MummyState::Attack}) {
    for (int id = 0; id < GameWrapper::kBoxCount; ++id) Box(id).ResetState();
    GameWrapper::statics.mummyState = from;
    Evaluate({{0, 3}, {1, 4}});
    EXPECT_EQ(GameWrapper::statics.mummyState, GameWrapper::MummyState::Reset);
    EXPECT_EQ(GameWrapper::statics.mummyDateTime, Now().AddSeconds(0.7));
  }
}

TEST_F(MummyRulesTest, WhileTheMummyResetsWinsChangeNothing) {
  GameWrapper::statics.mummyState = GameWrapper::MummyState::Reset;
  // 0.3 s differs from the usual 0.7 s, so a win that restarted the return would show up in the
  // time.
  GameWrapper::statics.mummyDateTime = Now().AddSeconds(0.3);
  Evaluate({{0, 3}, {1, 4}});
  EXPECT_EQ(GameWrapper::statics.mummyState, GameWrapper::MummyState::Reset);
  EXPECT_EQ(GameWrapper::statics.mummyDateTime, Now().AddSeconds(0.3));
}

TEST_F(PrizeEvaluationTest, ABoardWithoutTheMummyLeavesItsStateAlone) {
  // The state is set by hand on a board whose mummy is switched off, so a win has to leave it at
  // Walking and not start a return.
  GameWrapper::statics.mummyState = GameWrapper::MummyState::Walking;
  Evaluate({{0, 3}, {1, 4}});
  EXPECT_EQ(GameWrapper::statics.mummyState, GameWrapper::MummyState::Walking);
}

}  // namespace
}  // namespace pelloran::testing
