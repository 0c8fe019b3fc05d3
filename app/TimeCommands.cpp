// Time and chance: advance, clock, random.
#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "app/DriverCommands.h"
#include "platform/random/Random.h"
#include "platform/time/Clock.h"
#include "platform/time/IsoDateText.h"
#include "platform/time/Time.h"

namespace pelloran {
namespace {

// The error text in Advance spells this limit out, so the two must change together.
constexpr double kMaxAdvanceSeconds = 86400;

// The condition is written as a negated range so that NaN, which fails every comparison, is
// refused too. Both 0 and the limit itself are accepted.
Json Advance(Driver& driver, const Json& request) {
  const double seconds = NeedNumber(request, "seconds");
  if (!(seconds >= 0 && seconds <= kMaxAdvanceSeconds)) throw RequestError{"\"seconds\" must lie between 0 and 86400"};
  const Driver::Ran ran = driver.Advance(seconds);
  return Ok({{"now", ToIsoString(Time::Now())}, {"frames", ran.frames}, {"fixedSteps", ran.fixedSteps}});
}

// The text is parsed before the clock is touched, so a bad date leaves the time as it was.
Json Clock(Driver& driver, const Json& request) {
  const auto when = ParseIso(NeedText(request, "set"));
  if (!when) throw RequestError{"\"set\" is not an ISO 8601 date-time"};
  driver.clock().Set(*when);
  return Ok({{"now", ToIsoString(Time::Now())}});
}

std::vector<double> QueueValues(const Json& queue) {
  if (!queue.is_array()) throw RequestError{"\"queue\" must be a list"};
  std::vector<double> values;
  for (const auto& v : queue) {
    // The kind is tested first because get<double> on a text or a list would throw the JSON
    // library's own error instead of a RequestError.
    if (!v.is_number() || !(v.get<double>() >= 0 && v.get<double>() <= 1))
      throw RequestError{"\"queue\" holds numbers from 0 to 1"};
    values.push_back(v.get<double>());
  }
  return values;
}

// Everything is checked before anything changes, so a refused request leaves the generator as it was.
Json RandomCommand(Driver&, const Json& request) {
  // Comparing a value that is not a boolean with true gives false and does not throw, so the kind
  // can be checked on the next line.
  const bool clear = request.contains("clear") && request["clear"] == true;
  if (request.contains("clear") && !request["clear"].is_boolean())
    throw RequestError{"\"clear\" must be true or false"};
  if (request.contains("seed") && !request["seed"].is_number_unsigned())
    throw RequestError{"\"seed\" must be a whole number"};
  const std::vector<double> values = request.contains("queue") ? QueueValues(request["queue"]) : std::vector<double>{};
  // Clearing comes before queueing, so a request with clear and a queue of 0.1 and 0.9 keeps both
  // new values.
  if (clear) Random::ClearQueue();
  if (request.contains("seed")) Random::Seed(request["seed"].get<uint64_t>());
  Random::Queue(values);
  return Ok({{"queued", Random::QueuedCount()}, {"queue", Random::Queued()}});
}

}  // namespace

PELLORAN_DRIVER_COMMAND("advance", Advance)
PELLORAN_DRIVER_COMMAND("clock", Clock)
PELLORAN_DRIVER_COMMAND("random", RandomCommand)

}  // namespace pelloran
