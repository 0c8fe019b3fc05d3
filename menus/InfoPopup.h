#pragma once

namespace pelloran {

// The game information popup.
class InfoPopup {
 public:
  // After every scene load: opens the popup at the first visit of a game.
  static void InitInfo();
};

}  // namespace pelloran
