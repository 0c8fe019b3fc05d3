#pragma once
#include <ostream>

#include "platform/time/DateFormat.h"

namespace pelloran {

// Failed expectations show the moment, not its bytes.
inline void PrintTo(const DateTime& t, std::ostream* os) {
  *os << FormatDate(t, "yyyy-MM-dd HH:mm:ss.fffffff") << " (" << t.ticks << " ticks)";
}

}  // namespace pelloran
