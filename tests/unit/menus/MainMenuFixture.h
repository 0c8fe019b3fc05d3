#pragma once
#include <string>

#include "support/EngineFixture.h"

namespace pelloran::testing {

// The game's main scene, started as at launch and run for a few frames.
class MainMenuFixture : public EngineFixture {
 protected:
  void SetUp() override;

  static constexpr double kFrame = 1.0 / 60.0;

  // Any object, active or not; fails the test when it is missing.
  static GameObject& Object(const std::string& path);
  static int RootsNamed(const std::string& name);
  void Tap(const std::string& path);
  // The main menu built again for a player of this level, as after a return from a game.
  void RebuildMenuAtLevel(int level);
};

}  // namespace pelloran::testing
