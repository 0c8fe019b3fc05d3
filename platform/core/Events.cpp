#include "platform/core/Events.h"

#include <deque>
#include <nlohmann/json.hpp>

namespace pelloran {
namespace {
std::deque<Json>& Pending() {
  static std::deque<Json> events;
  return events;
}
// Bounded so that a windowed session, where nobody collects them, does not grow.
constexpr size_t kMaxPending = 10000;
}  // namespace

void PlatformEvents::Record(Json event) {
  auto& events = Pending();
  if (events.size() >= kMaxPending) events.pop_front();
  events.push_back(std::move(event));
}

std::vector<Json> PlatformEvents::Take() {
  auto& events = Pending();
  std::vector<Json> taken(std::make_move_iterator(events.begin()), std::make_move_iterator(events.end()));
  events.clear();
  return taken;
}

}  // namespace pelloran
