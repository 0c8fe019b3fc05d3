#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The main character beside the board. The scenes carry it already; its
// animations and power-up runs arrive with the characters.
class Pirate : public Component {
  PELLORAN_COMPONENT(Pirate)
 public:
  // The cheer after a win; the level is not used.
  static void AnimateJump(int level);
};

}  // namespace pelloran
