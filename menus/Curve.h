#pragma once
#include <vector>

#include "platform/core/Fields.h"

namespace pelloran {

// An easing curve: keyframes (time, value) in ascending time, joined by straight
// lines; before the first key and after the last one it stays at their values.
// Scenes write it as [[time, value], ...].
struct Curve {
  struct Key {
    float time = 0;
    float value = 0;
    bool operator==(const Key&) const = default;
  };

  std::vector<Key> keys{{0, 0}, {1, 1}};

  float Evaluate(float time) const;
  bool operator==(const Curve&) const = default;
};

void EncodeTo(Json& out, const Curve& curve);
void Decode(const Json& j, Curve& curve, const DecodeContext&);

}  // namespace pelloran
