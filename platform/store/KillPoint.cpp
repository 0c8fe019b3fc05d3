/*
 * In builds with kill points, counts commits and raises SIGKILL at the chosen one; in others it
 * does nothing.
 */
#include "platform/store/KillPoint.h"

#include <csignal>
#include <cstdlib>

namespace pelloran {

#ifdef PELLORAN_STORE_KILL_POINTS
KillPoint::KillPoint() {
  if (const char* at = std::getenv("PELLORAN_STORE_KILL_AT_COMMIT")) killAt_ = std::strtol(at, nullptr, 10);
}

void KillPoint::BeforeCommit() {
  // Commits are counted from 1.
  if (killAt_ > 0 && ++commits_ == killAt_) std::raise(SIGKILL);
}
#else
KillPoint::KillPoint() = default;
void KillPoint::BeforeCommit() {}
#endif

}  // namespace pelloran
