#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The debug window's button that wipes the saved game; the next load of the
// player record treats the player as new.
class DebugButton : public Component {
  PELLORAN_COMPONENT(DebugButton)
 public:
  // Bound in the scene: "DebugButton.ClickButton". Needs nothing of the button, so testers may call it too.
  static void ClickButton();
};

}  // namespace pelloran
