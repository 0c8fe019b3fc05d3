/*
 * Reads a curve from JSON, writes it back and interpolates between its keys; decoding enforces the
 * rising key times that the search in Evaluate relies on.
 */
#include "menus/Curve.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Calls.h"

namespace pelloran {
namespace {

Curve::Key DecodeKey(const Json& j) {
  if (!j.is_array() || j.size() != 2 || !calls::Fits<float>(j[0]) || !calls::Fits<float>(j[1]))
    throw FieldError("a curve key is [time, value] within a float's range, got " + j.dump());
  return {j[0].get<float>(), j[1].get<float>()};
}

}  // namespace

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // For a time strictly between the end keys, a.time <= time < b.time, so the divisor below is
  // above zero: keys (0, 0) and (2, 10) at 0.5 give 2.5.
  auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& a = *(after - 1);
  const Key& b = *after;
  return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
}

void EncodeTo(Json& out, const Curve& curve) {
  out = Json::array();
  for (const auto& key : curve.keys) out.push_back(Json::array({key.time, key.value}));
}

void Decode(const Json& j, Curve& curve, const DecodeContext&) {
  if (!j.is_array() || j.empty()) throw FieldError("a curve is a non-empty list of [time, value], got " + j.dump());
  // Collected apart from the target, so a bad key throws with the curve unchanged.
  std::vector<Curve::Key> keys;
  for (const auto& item : j) {
    keys.push_back(DecodeKey(item));
    // Equal times are refused too, compared as floats after conversion.
    if (keys.size() > 1 && keys.back().time <= keys[keys.size() - 2].time)
      throw FieldError("curve key times must rise, got " + j.dump());
  }
  curve.keys = std::move(keys);
}

}  // namespace pelloran
