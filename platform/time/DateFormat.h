#pragma once
#include <string>

#include "platform/time/DateTime.h"

namespace pelloran {

// Custom date patterns, culture-independent: d dd (day), M MM (month), y yy (two-digit year),
// yyy and longer (year padded to that many digits), H HH (24-hour), h hh (12-hour), m mm, s ss,
// f to fffffff (fraction of the second), t tt (A/P, AM/PM). Text in '...' or "..." and a character
// after a backslash stand as they are, as does every other character.
// Any other run of a pattern letter (ddd, MMM, HHH, ...) and an unclosed quote throw std::invalid_argument.
std::string FormatDate(DateTime t, const std::string& pattern);

}  // namespace pelloran
