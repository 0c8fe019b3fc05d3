/*
 * Every draw that needs a number takes the oldest queued value first and turns to the one shared
 * Mersenne Twister only when the queue is empty. A queued value leaves the engine where it was, so
 * scripted draws do not shift the random sequence that follows them. Seeding, in turn, leaves the
 * queue as it is.
 */
#include "platform/random/Random.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <random>
#include <stdexcept>

#include "platform/random/UnitInterval.h"

namespace pelloran {
namespace {

struct Generator {
  std::mt19937 engine{std::random_device{}()};
  std::deque<double> queued;
};

Generator& Shared() {
  static Generator generator;
  return generator;
}

std::optional<double> TakeQueued() {
  auto& queued = Shared().queued;
  if (queued.empty()) return std::nullopt;
  const double v = queued.front();
  queued.pop_front();
  return v;
}

}  // namespace

void Random::Seed(uint64_t seed) {
  // Both halves go in, so the upper 32 bits of the seed count too.
  std::seed_seq sequence{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  Shared().engine.seed(sequence);
}

float Random::Value() {
  if (const auto v = TakeQueued()) return static_cast<float>(*v);
  return UnitFloatFromBits(static_cast<uint32_t>(Shared().engine()));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (minInclusive >= maxExclusive) return minInclusive;
  if (const auto v = TakeQueued()) return IndexFromUnit(*v, minInclusive, maxExclusive);
  // This distribution includes both its ends, hence the - 1, which cannot overflow because
  // maxExclusive > minInclusive here.
  std::uniform_int_distribution<int> draw(minInclusive, maxExclusive - 1);
  return draw(Shared().engine);
}

// Rounding must not carry the result past either end.
float Random::Range(float minInclusive, float maxInclusive) {
  const double span = static_cast<double>(maxInclusive) - minInclusive;
  const auto value = static_cast<float>(minInclusive + static_cast<double>(Value()) * span);
  // The ends may come reversed, and clamp needs them ordered: from 5 to 2, a draw of 0.5 gives
  // 3.5.
  return std::clamp(value, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

void Random::Queue(std::vector<double> values) {
  for (const double v : values) {
    // Written as a negation so that NaN is refused too.
    if (!(v >= 0.0 && v <= 1.0)) throw std::invalid_argument("queued random value outside [0, 1]");
  }
  auto& queued = Shared().queued;
  queued.insert(queued.end(), values.begin(), values.end());
}

void Random::ClearQueue() { Shared().queued.clear(); }
size_t Random::QueuedCount() { return Shared().queued.size(); }
std::vector<double> Random::Queued() { return {Shared().queued.begin(), Shared().queued.end()}; }

}  // namespace pelloran
