#pragma once
#include <string>
#include <vector>

#include "unit/menus/MainMenuFixture.h"

namespace pelloran::testing {

// The main menu of a player who has started once, with helpers for the
// trophy collection and the rewards around it.
class RewardsFixture : public MainMenuFixture {
 protected:
  static constexpr int kTrophyCount = 12;
  // The unlock level of trophy id 1, 2, ... in the collection.
  static const std::vector<int>& UnlockLevels();

  static void SetLevel(int level);
  // Stores every trophy as won, so that a lucky box can only hold the nugget.
  static void WinEveryTrophy();
  static std::vector<int> WonTrophies();
  static std::string CardPath(int trophyId);
  static bool Showing(const std::string& path);
  static std::string LabelText(const std::string& path);
  std::vector<Json> SoundEvents();
};

}  // namespace pelloran::testing
