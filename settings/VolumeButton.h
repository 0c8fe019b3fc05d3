#pragma once

namespace pelloran {

// The sound switch.
class VolumeButton {
 public:
  // Sound is on unless the switch stored another value than 1.
  static bool VolumeOn();
};

}  // namespace pelloran
