#pragma once
#include <string>

namespace pelloran {

// Scene switching from the main menu into a game.
class GameScenes {
 public:
  // The game screen becomes current, "Game1Scene".."Game7Scene" set the scene
  // number (any other name leaves it), and the scene replaces the current one
  // at the end of the frame; the persistent canvases stay.
  static void Enter(const std::string& sceneName);
};

}  // namespace pelloran
