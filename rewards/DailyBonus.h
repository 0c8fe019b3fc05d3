#pragma once

namespace pelloran {

// The daily coin bonus.
class DailyBonus {
 public:
  // First run: no bonus date yet.
  static void SetInitialState();
  // Gives the bonus when it is due.
  static void InitializeDailyBonus();
};

}  // namespace pelloran
