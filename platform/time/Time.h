#pragma once
#include "platform/time/Clock.h"

namespace pelloran {

// The clock the whole game reads: the system clock unless a run installs another one.
class Time {
 public:
  static DateTime Now();
  // The clock is not owned and must outlive its use; nullptr goes back to the system clock.
  static void Use(Clock* clock);
  static Clock& Current();
};

}  // namespace pelloran
