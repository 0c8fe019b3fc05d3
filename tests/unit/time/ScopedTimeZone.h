#pragma once
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/time/LocalOffset.h"

namespace pelloran {

// Puts the process into a time zone for one test: the named zone when the zone database has it,
// else the same rules written as a POSIX TZ string. The previous TZ comes back afterwards.
class ScopedTimeZone {
 public:
  ScopedTimeZone(const std::string& zoneName, const std::string& posixRules) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    const bool known = access(("/usr/share/zoneinfo/" + zoneName).c_str(), R_OK) == 0;
    Apply(known ? zoneName : posixRules);
  }
  ~ScopedTimeZone() {
    if (previous_) {
      Apply(*previous_);
    } else {
      unsetenv("TZ");
      tzset();
      RefreshLocalOffset();
    }
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  static ScopedTimeZone Berlin() { return {"Europe/Berlin", "CET-1CEST,M3.5.0,M10.5.0/3"}; }
  static ScopedTimeZone NewYork() { return {"America/New_York", "EST5EDT,M3.2.0,M11.1.0"}; }
  static ScopedTimeZone Kolkata() { return {"Asia/Kolkata", "IST-5:30"}; }
  static ScopedTimeZone Utc() { return {"UTC", "UTC0"}; }

 private:
  static void Apply(const std::string& tz) {
    setenv("TZ", tz.c_str(), 1);
    tzset();
    RefreshLocalOffset();
  }

  std::optional<std::string> previous_;
};

}  // namespace pelloran
