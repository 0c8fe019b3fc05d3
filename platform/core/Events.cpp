#include "platform/core/Events.h"

namespace pelloran {
namespace {
std::vector<Json>& Pending() {
  static std::vector<Json> events;
  return events;
}
// Bounded so that a windowed session, where nobody collects them, does not grow.
constexpr size_t kMaxPending = 10000;
}  // namespace

void PlatformEvents::Record(Json event) {
  auto& events = Pending();
  if (events.size() >= kMaxPending) events.erase(events.begin());
  events.push_back(std::move(event));
}

std::vector<Json> PlatformEvents::Take() {
  std::vector<Json> taken;
  taken.swap(Pending());
  return taken;
}

}  // namespace pelloran
