/*
 * Supplies local time either from the system clock, counted in ticks from the Unix epoch and then
 * shifted from UTC, or from a stored moment that changes only through Set and Advance.
 */
#include "platform/time/Clock.h"

#include <chrono>

#include "platform/time/LocalOffset.h"

namespace pelloran {

DateTime SystemClock::Now() const {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;
  // The cast drops whatever part of the system clock's reading is finer than 100 ns.
  const auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
  return LocalFromUtc(DateTime{DateTime::kUnixEpochTicks + sinceEpoch.count()});
}

VirtualClock::VirtualClock(DateTime start) : now_(start) {}
DateTime VirtualClock::Now() const { return now_; }
void VirtualClock::Set(DateTime t) { now_ = t; }
void VirtualClock::Advance(int64_t ticks) { now_ = now_.AddTicks(ticks); }

}  // namespace pelloran
