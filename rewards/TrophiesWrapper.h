#pragma once

namespace pelloran {

// The trophy collection.
class TrophiesWrapper {
 public:
  // First run: every trophy card locked.
  static void SetInitialState();
};

}  // namespace pelloran
