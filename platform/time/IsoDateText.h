#pragma once
#include <optional>
#include <string>

#include "platform/time/DateTime.h"

namespace pelloran {

// The ISO 8601 round-trip form of a local moment, "2024-01-16T03:00:00.0000000+01:00", with the
// local UTC offset in force at that moment.
std::string ToIsoString(DateTime t);

// Reads that form back, culture-independently; the fraction and the offset may be left out and
// the offset may be "Z". A moment written with another offset becomes the local moment it is.
std::optional<DateTime> ParseIso(const std::string& text);

}  // namespace pelloran
