// A waiting bomb that goes off opens its up to eight neighbours free of charge.
#include "board/GameBoxBase.h"
#include "board/GameWrapper.h"
#include "board/Pirate.h"

namespace pelloran {

namespace {
// The blast's order: the row above from the left, the row itself (the bomb
// included, which ignores it while it closes), then the row below. A neighbour
// to the left needs a column to its left, one to the right a column to its right.
enum class Side { Left, Same, Right };
struct Neighbour {
  int offset;
  Side side;
};
constexpr Neighbour kBlastOrder[] = {
    {-6, Side::Left}, {-5, Side::Same}, {-4, Side::Right}, {-1, Side::Left}, {0, Side::Same},
    {1, Side::Right}, {4, Side::Left},  {5, Side::Same},   {6, Side::Right},
};

bool OnBoard(int index, Neighbour n) {
  const int column = index % GameWrapper::kColumns;
  if (n.side == Side::Left && column == 0) return false;
  if (n.side == Side::Right && column == GameWrapper::kColumns - 1) return false;
  const int id = index + n.offset;
  return id >= 0 && id < GameWrapper::kBoxCount;
}
}  // namespace

// A waiting bomb among the neighbours goes off at once, and its blast runs to
// its end before this one goes on.
void GameWrapper::ActivateBomb(int index) {
  for (const Neighbour& n : kBlastOrder) {
    if (!OnBoard(index, n)) continue;
    if (GameBoxBase* box = Box(index + n.offset)) box->ProcessBoxClick(false);
  }
  Pirate::AnimateWeapon();
}

}  // namespace pelloran
