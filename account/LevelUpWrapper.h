#pragma once

namespace pelloran {

// The level-up popup with the item that the new level unlocks.
class LevelUpWrapper {
 public:
  static void ShowPopup();
  static void UpdateUserLevel(int bonus);
};

}  // namespace pelloran
