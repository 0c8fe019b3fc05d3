/*
 * Checks which boxes a bomb opens when it goes off, that this costs nothing, and that the hero
 * strikes for each blast. Most tests put a box straight into the waiting state, queue one draw for
 * each box the blast should open, and tap the bomb. The board is five boxes wide, with ids running
 * along the rows, and an empty queue afterwards confirms the number of openings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "account/StatusGold.h"
#include "board/Pirate.h"
#include "platform/core/Engine.h"
#include "platform/random/Random.h"
#include "unit/board/BoardFixture.h"

namespace pelloran::testing {
namespace {

using State = GameBoxBase::State;

class BombTest : public BoardFixture {
 protected:
  void SetUp() override {
    BoardFixture::SetUp();
    BoardConfig config;
    config.enableBomb = true;
    config.enableCharacter = true;
    config.withPirate = true;
    BuildBoard(config);
  }
  // Skips the draw and the wait that a bomb normally goes through before a tap can set it off.
  static void WaitingBomb(int id) { Box(id).state = State::OpenedBombWaiting; }
  // The boxes that are no longer closed, apart from the given ones.
  static std::vector<int> OpenedBoxes(std::initializer_list<int> except) {
    std::vector<int> opened;
    for (int id = 0; id < GameWrapper::kBoxCount; ++id)
      if (Box(id).state != State::Unopened && std::find(except.begin(), except.end(), id) == except.end())
        opened.push_back(id);
    return opened;
  }
  static const std::vector<std::string>& HeroTriggers() { return Pirate::statics.animator->triggersFired(); }
};

// The opened ids must be in ascending order, because OpenedBoxes scans the ids upwards and the two
// vectors are compared element by element.
struct BlastCase {
  int bomb;
  std::vector<int> opened;
};
void PrintTo(const BlastCase& c, std::ostream* os) { *os << "bomb at " << c.bomb; }

class BlastEdgesTest : public BombTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(BlastEdgesTest, ABlastOpensTheNeighboursOnTheBoardFreeOfCharge) {
  const BlastCase& c = GetParam();
  WaitingBomb(c.bomb);
  const int coins = StatusGold::GetCoinTargetCount();
  Random::Queue(std::vector<double>(c.opened.size(), DrawOf::kNothing));
  Engine::Get().Tap(Box(c.bomb).gameObject());
  EXPECT_EQ(OpenedBoxes({c.bomb}), c.opened);
  EXPECT_EQ(Random::QueuedCount(), 0u);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), coins);
  EXPECT_EQ(Box(c.bomb).state, State::ResetState);
}

// Bombs 9 and 5 sit at row ends: 10 follows 9 and 4 precedes 5 by id, but they lie on other rows
// at the far side, so the blast must not reach them.
INSTANTIATE_TEST_SUITE_P(Board, BlastEdgesTest,
                         ::testing::Values(BlastCase{7, {1, 2, 3, 6, 8, 11, 12, 13}}, BlastCase{14, {8, 9, 13}},
                                           BlastCase{0, {1, 5, 6}}, BlastCase{10, {5, 6, 11}},
                                           BlastCase{9, {3, 4, 8, 13, 14}}, BlastCase{5, {0, 1, 6, 10, 11}},
                                           BlastCase{2, {1, 3, 6, 7, 8}}));

// Bomb 12 reaches bomb 6 first; 6 opens 0, 1, 2, 5, 7, 10 and 11 before 12 goes on
// to 8 and 13. The eighth draw is a bomb: it lands on 8, and a bomb drawn by a blast
// only waits.
TEST_F(BombTest, AChainedBombBlastsItsNeighboursBeforeTheFirstBlastGoesOn) {
  WaitingBomb(12);
  WaitingBomb(6);
  // Seven draws go to the boxes around bomb 6 and two to boxes 8 and 13. Index 7 is therefore the
  // first draw after the inner blast has finished.
  std::vector<double> draws(9, DrawOf::kNothing);
  draws[7] = DrawOf::kBomb;
  Random::Queue(draws);
  Engine::Get().Tap(Box(12).gameObject());
  EXPECT_EQ(Random::QueuedCount(), 0u);
  EXPECT_EQ(Box(8).state, State::OpenedBomb);
  for (int id : {0, 1, 2, 5, 7, 10, 11, 13}) EXPECT_EQ(Box(id).state, State::OpenedNoPrize) << id;
  EXPECT_EQ(Box(6).state, State::ResetState);
  EXPECT_EQ(std::count(HeroTriggers().begin(), HeroTriggers().end(), "goAttack2"), 2);
}

TEST_F(BombTest, ABlastAmongOpenBoxesOpensNothingAndTheHeroStillStrikes) {
  // These are the three neighbours of corner 0, so no closed box is left in reach and no draw
  // needs to be queued.
  for (int id : {1, 5, 6}) ShowPrize(id, kPrizeLevel1 + id % 2);
  WaitingBomb(0);
  Engine::Get().Tap(Box(0).gameObject());
  EXPECT_EQ(OpenedBoxes({}), (std::vector<int>{0, 1, 5, 6}));
  EXPECT_EQ(HeroTriggers(), std::vector<std::string>{"goAttack2"});
}

TEST_F(BombTest, ADrawnBombWaitsAndGoesOffAtItsTap) {
  TapBox(4, DrawOf::kBomb);
  EXPECT_EQ(Box(4).state, State::OpenedBomb);
  Advance(0.8);
  ASSERT_EQ(Box(4).state, State::OpenedBombWaiting);
  // Queued after the wait, because with the character on, the frames in between may draw values of
  // their own.
  Random::Queue({DrawOf::kNothing, DrawOf::kNothing, DrawOf::kNothing});
  Engine::Get().Tap(Box(4).gameObject());
  EXPECT_EQ(OpenedBoxes({4}), (std::vector<int>{3, 8, 9}));
}

}  // namespace
}  // namespace pelloran::testing
