#pragma once
#include <initializer_list>

#include "unit/board/BoardFixture.h"

namespace pelloran::testing {

// A test board with the game's booster prefabs beside it, their switches on.
class BoosterFixture : public BoardFixture {
 protected:
  enum Booster { kBar1 = 1, kBar2 = 2, kArea = 4 };

  // Builds the board with these boosters and runs until the boxes are registered.
  void BuildBoardWith(int boosters, const BoardConfig& config = {});
  GameObject& Booster(const char* name) const;

  // A paid tap on a closed box that draws nothing, then long enough for the box to close again.
  void PaidEmptySpin(int id = 0);
  // A free opening of a closed box that draws nothing, as a weapon or a blast opens it.
  void FreeEmptyOpening(int id = 0);
};

}  // namespace pelloran::testing
