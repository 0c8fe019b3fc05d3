/*
 * Holds one stored value with its key; `type` tells which value field counts.
 */
#pragma once
#include <string>

namespace pelloran {

enum class PrefType { Int, Float, String };

struct PrefEntry {
  std::string key;
  PrefType type;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue{};
};

}  // namespace pelloran
