// The five weapons on a board: which boxes each opens for the random value it
// draws and the closed boxes it finds, free of charge.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "account/StatusGold.h"
#include "board/BlastArea.h"
#include "board/BoardConstants.h"
#include "platform/random/Random.h"
#include "unit/board/BoardFixture.h"

namespace pelloran::testing {
namespace {

using State = GameBoxBase::State;

// One shot: the weapon, its random value, the board before it and the result expected after it.
// The set "opened" lists boxes that were closed before, and "setOff" lists those waiting bombs
// that the shot must send to ResetState.
struct PatternCase {
  const char* name;
  int weapon;
  double v;
  // Boxes that are already open (the search passes them) and waiting bombs (a hit sets them off).
  std::set<int> open;
  std::set<int> bombs;
  std::set<int> opened;
  std::set<int> setOff;
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

// Names the closed boxes instead of the open ones. AllBut({5, 10}) marks the other 13 boxes as
// open, so a search can only end on 5 or 10, wherever it starts.
std::set<int> AllBut(std::set<int> closed) {
  std::set<int> open;
  for (int id = 0; id < GameWrapper::kBoxCount; ++id)
    if (!closed.count(id)) open.insert(id);
  return open;
}

class WeaponPatternTest : public BoardFixture, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(WeaponPatternTest, TheWeaponOpensItsPatternForFree) {
  const PatternCase& c = GetParam();
  BuildBoard();
  for (int id : c.open) ShowPrize(id, kNoPrize);
  for (int id : c.bombs) Box(id).state = State::OpenedBombWaiting;
  const int coins = StatusGold::GetCoinTargetCount();
  const int spins = StatusGold::GetSpinCount();
  // The weapon's own draw, then an empty box for every opening.
  std::vector<double> draws{c.v};
  // Pads the queue to 16 values, one for the weapon and one for each of the 15 boxes, so even the
  // widest pattern cannot use it up. Every padded draw wins nothing, which keeps prizes from
  // changing the coin count compared below.
  draws.resize(1 + GameWrapper::kBoxCount, DrawOf::kNothing);
  Random::Queue(draws);

  // Every shot that is not short of a closed box to aim at spends the charge, even one that opens nothing.
  EXPECT_TRUE(GameWrapper::FireWeapon(c.weapon));

  std::set<int> opened, setOff;
  for (int id = 0; id < GameWrapper::kBoxCount; ++id) {
    // Boxes that the case itself opened or mined are left out, so the set holds only what the shot
    // changed.
    if (!c.open.count(id) && !c.bombs.count(id) && Box(id).state != State::Unopened) opened.insert(id);
    if (c.bombs.count(id) && Box(id).state == State::ResetState) setOff.insert(id);
  }
  EXPECT_EQ(opened, c.opened);
  EXPECT_EQ(setOff, c.setOff);
  EXPECT_EQ(StatusGold::GetCoinTargetCount(), coins);
  EXPECT_EQ(StatusGold::GetSpinCount(), spins);
}

// Ids run five to a row, so a step of 5 stays in the same column: weapon 2 on box 12 takes 12, 7
// and 2. It goes only towards row 0, which is why box 4 opens alone although 9 and 14 are closed
// below it. Weapon 1 opens a pair in one column, going down from row 0 (3 and 8) and up from row 2
// (10 and 5). The value 1.0 is included as the upper edge of the draw.
INSTANTIATE_TEST_SUITE_P(
    FiveWeapons, WeaponPatternTest,
    ::testing::Values(PatternCase{"weapon 0 at v 0.5 opens box 7", 0, 0.5, {}, {}, {7}, {}},
                      PatternCase{"weapon 0 at v 1 searches from 0", 0, 1.0, {}, {}, {0}, {}},
                      PatternCase{"weapon 1 finding 5 opens 5 and 10", 1, 1.0, AllBut({5, 10}), {}, {5, 10}, {}},
                      PatternCase{"weapon 1 finding 6 hits 6 and 1", 1, 0.2, AllBut({6, 1}), {1}, {6}, {1}},
                      PatternCase{"weapon 1 finding 3 opens 3 and 8", 1, 1.0, AllBut({3, 8}), {}, {3, 8}, {}},
                      PatternCase{"weapon 1 in row 2 opens a column pair", 1, 0.0, {}, {}, {10, 5}, {}},
                      PatternCase{"weapon 2 finding 12 opens 12, 7 and 2", 2, 0.4, {}, {}, {12, 7, 2}, {}},
                      PatternCase{"weapon 2 finding 4 opens 4 only", 2, 1.0, AllBut({4, 9, 14}), {}, {4}, {}},
                      PatternCase{"weapon 3 at v 0.25 opens row 0", 3, 0.25, {}, {}, {0, 1, 2, 3, 4}, {}},
                      PatternCase{"weapon 3 at v 0.75 opens row 2", 3, 0.75, {}, {}, {10, 11, 12, 13, 14}, {}},
                      PatternCase{"weapon 4 on box 0 opens 0, 1, 5, 6", 4, 0.0, {}, {}, {0, 1, 5, 6}, {}},
                      PatternCase{
                          "weapon 4 on box 7 opens its nine", 4, 0.5, {}, {}, {1, 2, 3, 6, 7, 8, 11, 12, 13}, {}},
                      PatternCase{"weapon 4 on box 14 opens 8, 9, 13, 14", 4, 1.0, {}, {}, {8, 9, 13, 14}, {}},
                      PatternCase{"an unknown weapon opens nothing", 7, 0.5, {}, {}, {}, {}},
                      PatternCase{"weapon 3 on a full row opens nothing", 3, 0.0, {0, 1, 2, 3, 4}, {}, {}, {}}),
    [](const ::testing::TestParamInfo<PatternCase>& param) {
      // GoogleTest accepts only letters, digits and underscores here, and the names must be unique
      // within the suite, so two cases may not differ in punctuation alone. The cast matters
      // because isalnum is undefined for negative char values.
      std::string name;
      for (const char* p = param.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

// With no closed box the search gives -1, which must not reach the id arithmetic:
// -1 + 5 is box 4, and the blast around -1 would reach boxes 0, 3, 4 and 5.
class NoClosedBoxTest : public BoardFixture, public ::testing::WithParamInterface<int> {};

TEST_P(NoClosedBoxTest, ASearchingWeaponFindsNothingHitsNothingAndKeepsTheCharge) {
  BuildBoard();
  for (int id = 0; id < GameWrapper::kBoxCount; ++id) ShowPrize(id, kNoPrize);
  // The bombs lie on exactly the boxes that a stray -1 would reach. Any hit there would change a
  // bomb's state, whereas a hit on an opened empty box could pass unseen.
  for (int id : {0, 3, 4, 5}) Box(id).state = State::OpenedBombWaiting;
  Random::Queue({0.0, DrawOf::kNothing});
  EXPECT_FALSE(GameWrapper::FireWeapon(GetParam()));
  for (int id : {0, 3, 4, 5}) EXPECT_EQ(Box(id).state, State::OpenedBombWaiting) << "box " << id;
}

// Weapon 3 is left out because it aims at a row instead of searching for a closed box. On a board
// without closed boxes it still fires and returns true, as the row test below shows.
INSTANTIATE_TEST_SUITE_P(Weapons0124, NoClosedBoxTest, ::testing::Values(0, 1, 2, 4),
                         [](const ::testing::TestParamInfo<int>& weapon) {
                           return "Weapon" + std::to_string(weapon.param);
                         });

class WeaponBoardTest : public BoardFixture {};

TEST_F(WeaponBoardTest, TheRowWeaponSetsOffAWaitingBombInItsRowAndSpendsTheCharge) {
  BuildBoard();
  for (int id = 0; id < GameWrapper::kBoxCount; ++id) ShowPrize(id, kNoPrize);
  Box(2).state = State::OpenedBombWaiting;
  // A draw of 0.0 picks row 0, which holds boxes 0 to 4 and so the bomb on box 2.
  Random::Queue({0.0});
  EXPECT_TRUE(GameWrapper::FireWeapon(3));
  EXPECT_EQ(Box(2).state, State::ResetState);
}

// The area is the three-by-three block around a box, cut off at the edges of a board of three rows
// by five columns. Box 5 is the first of its row, so its neighbour by number, 4, belongs to the
// far end of the row above and must be missing; the same goes for 10 beside box 9. Comparing
// vectors also fixes the rising order of the ids. A centre outside 0 to 14 gives an empty list.
TEST(BlastAreaTest, TheBlastKeepsToTheBoardAndItsEdgesInOrder) {
  EXPECT_EQ(BlastArea(7), (std::vector<int>{1, 2, 3, 6, 7, 8, 11, 12, 13}));
  EXPECT_EQ(BlastArea(0), (std::vector<int>{0, 1, 5, 6}));
  EXPECT_EQ(BlastArea(5), (std::vector<int>{0, 1, 5, 6, 10, 11}));
  EXPECT_EQ(BlastArea(9), (std::vector<int>{3, 4, 8, 9, 13, 14}));
  EXPECT_EQ(BlastArea(14), (std::vector<int>{8, 9, 13, 14}));
  EXPECT_TRUE(BlastArea(-1).empty());
  EXPECT_TRUE(BlastArea(15).empty());
}

}  // namespace
}  // namespace pelloran::testing
