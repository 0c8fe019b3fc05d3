#pragma once
#include <cstdint>

#include "platform/time/DateTime.h"

namespace pelloran {

// The process time zone (TZ respected) seen as offsets from UTC, in seconds.
int64_t LocalOffsetAtUtc(int64_t unixSeconds);
// The offset in force at a local wall-clock moment. A moment that occurs twice (clocks set back)
// and one that never occurs (clocks set forward) both take the smaller, standard-time offset.
int64_t LocalOffsetAt(DateTime local);

// The local moment that a UTC date-time shows. The clock reads it several times a
// frame, so the offset of the minute last asked about is kept (on each thread)
// rather than the zone looked up every time.
DateTime LocalFromUtc(DateTime utc);

// Forgets the kept offset, so that the next LocalFromUtc looks the zone up again:
// at every scene load, and when a test puts the process into another zone.
void RefreshLocalOffset();

}  // namespace pelloran
