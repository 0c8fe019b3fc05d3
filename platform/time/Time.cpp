/*
 * Hands out the installed clock, or a SystemClock built on the first call to Current while none is
 * installed.
 */
#include "platform/time/Time.h"

namespace pelloran {
namespace {

Clock*& Installed() {
  static Clock* clock = nullptr;
  return clock;
}

}  // namespace

DateTime Time::Now() { return Current().Now(); }

void Time::Use(Clock* clock) { Installed() = clock; }

Clock& Time::Current() {
  static SystemClock system;
  return Installed() ? *Installed() : system;
}

}  // namespace pelloran
