#pragma once
#include <vector>

#include "platform/core/Fields.h"

namespace pelloran {

// What the platform was asked to do (scene loads, sounds, share sheets, purchase
// calls), kept for the automation driver until it collects them.
class PlatformEvents {
 public:
  static void Record(Json event);
  static std::vector<Json> Take();
};

}  // namespace pelloran
