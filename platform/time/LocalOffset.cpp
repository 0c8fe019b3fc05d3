#include "platform/time/LocalOffset.h"

#include <algorithm>
#include <atomic>
#include <ctime>

#include "platform/time/FloorDivision.h"

namespace pelloran {
namespace {

constexpr int64_t kSecondsPerDay = 86'400;
constexpr int64_t kKeptSeconds = 60;

// The offset in force over [from, until) in Unix seconds, as of one refresh.
struct KeptOffset {
  int64_t from = 0;
  int64_t until = 0;
  int64_t offset = 0;
  uint64_t refresh = 0;
};

std::atomic<uint64_t> refreshes{1};
thread_local KeptOffset kept;

// Looking the zone up costs a tzset, which checks the zone file every time. The
// offset is kept for a minute when it is the same at both ends of it (zone changes
// are months apart, so it held all along); a minute with a change in it is kept a
// second at a time, which keeps the very second of a daylight-saving change right.
int64_t KeptOffsetAtUtc(int64_t unixSeconds) {
  const uint64_t refresh = refreshes.load(std::memory_order_acquire);
  if (kept.refresh == refresh && kept.from <= unixSeconds && unixSeconds < kept.until) return kept.offset;
  const int64_t offset = LocalOffsetAtUtc(unixSeconds);
  const bool steady = LocalOffsetAtUtc(unixSeconds + kKeptSeconds) == offset;
  kept = {unixSeconds, unixSeconds + (steady ? kKeptSeconds : 1), offset, refresh};
  return offset;
}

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
  return utc.AddTicks(KeptOffsetAtUtc(UnixSeconds(utc)) * DateTime::kTicksPerSecond);
}

void RefreshLocalOffset() { refreshes.fetch_add(1, std::memory_order_release); }

}  // namespace pelloran
