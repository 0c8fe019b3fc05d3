#pragma once

namespace pelloran {

// The progress area beside some boards: lamps filled by box openings.
class ProgressArea {
 public:
  static void IncreaseCounter();
  static void ResetCounter();
};

}  // namespace pelloran
