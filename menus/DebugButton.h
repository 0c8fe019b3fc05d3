#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The debug window's button that wipes the saved game; the next load of the
// player record treats the player as new.
class DebugButton : public Component {
  PELLORAN_COMPONENT(DebugButton)
 public:
  // Bound in the scene: "DebugButton.ClickButton".
  void ClickButton();
};

}  // namespace pelloran
