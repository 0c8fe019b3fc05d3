#pragma once

namespace pelloran {

// What an open box holds (`GameBoxBase::prizeLevel`): nothing (also a bomb), one of
// the four prize symbols, or the special item.
enum PrizeLevel : int {
  kNoPrize = 0,
  kPrizeLevel1 = 1,
  kPrizeLevel2 = 2,
  kPrizeLevel3 = 3,
  kPrizeLevel4 = 4,
  kSpecialItemLevel = 5,
};

// The win labels by `GameWrapper::Statics::labelIndex`.
enum WinLabel : int {
  kNiceLabel = 0,
  kGreatLabel = 1,
  kBigWinLabel = 2,
};

// The draw ranges of `GameBoxBase::listProbabilities`, in the order in which they
// are stacked on the interval 0 to 1.
enum DrawRange : int {
  kItem1Range,
  kItem2Range,
  kItem3Range,
  kItem4Range,
  kBombRange,
  kSpecialRange,
};

}  // namespace pelloran
