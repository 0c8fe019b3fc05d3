#pragma once
#include "platform/core/ComponentRegistry.h"

namespace pelloran {

// The game scene's way back to the main menu; its tap is bound to HomeClick.
class HomeButton : public Component {
  PELLORAN_COMPONENT(HomeButton)
 public:
  // Leaves the board, but only while the game screen is showing.
  void HomeClick();
  // Drops a pending win label and loads the main menu.
  static void GoHome();
};

}  // namespace pelloran
