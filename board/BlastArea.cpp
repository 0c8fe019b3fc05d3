/*
 * Filters the nine ids of a three-by-three block down to the board.
 */
#include "board/BlastArea.h"

#include "board/GameWrapper.h"

namespace pelloran {

std::vector<int> BlastArea(int index) {
  constexpr int kColumns = GameWrapper::kColumns;
  constexpr int kLast = GameWrapper::kBoxCount - 1;
  if (index < 0 || index > kLast) return {};
  const int column = index % kColumns;
  std::vector<int> ids;
  for (int rowStep : {-kColumns, 0, kColumns}) {
    for (int columnStep : {-1, 0, 1}) {
      const int id = index + rowStep + columnStep;
      // Left of column 0, index - 1 is the last box of the row above, an id the range test alone
      // would accept.
      const bool acrossEdge = (columnStep < 0 && column == 0) || (columnStep > 0 && column == kColumns - 1);
      if (!acrossEdge && id >= 0 && id <= kLast) ids.push_back(id);
    }
  }
  return ids;
}

}  // namespace pelloran
