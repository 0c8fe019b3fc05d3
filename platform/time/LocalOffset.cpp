#include "platform/time/LocalOffset.h"

#include <algorithm>
#include <ctime>

#include "platform/time/FloorDivision.h"

namespace pelloran {
namespace {

constexpr int64_t kSecondsPerDay = 86'400;

// Seconds since 1970-01-01 00:00:00 of the wall-clock reading, whatever zone it was read in.
int64_t UnixSeconds(DateTime t) { return FloorDiv(t.ticks - DateTime::kUnixEpochTicks, DateTime::kTicksPerSecond); }

}  // namespace

int64_t LocalOffsetAtUtc(int64_t unixSeconds) {
  tzset();
  const time_t utc = static_cast<time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&utc, &local);
  return static_cast<int64_t>(timegm(&local)) - unixSeconds;
}

// Zone changes are at least a day apart, so the offsets a day before and a day after are the only
// candidates; a candidate holds when the UTC moment it gives shows this wall-clock time again.
int64_t LocalOffsetAt(DateTime local) {
  const int64_t wall = UnixSeconds(local);
  const int64_t before = LocalOffsetAtUtc(wall - kSecondsPerDay);
  const int64_t after = LocalOffsetAtUtc(wall + kSecondsPerDay);
  const bool beforeHolds = LocalOffsetAtUtc(wall - before) == before;
  const bool afterHolds = LocalOffsetAtUtc(wall - after) == after;
  if (beforeHolds != afterHolds) return beforeHolds ? before : after;
  return std::min(before, after);
}

DateTime LocalFromUtc(DateTime utc) {
  return utc.AddTicks(LocalOffsetAtUtc(UnixSeconds(utc)) * DateTime::kTicksPerSecond);
}

}  // namespace pelloran
