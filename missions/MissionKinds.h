#pragma once
#include <optional>
#include <string>

#include "missions/MissionPopupWrapper.h"

namespace pelloran {

// What each mission kind asks of the player and what it pays.
struct MissionKind {
  // The target fixed when the mission is drawn; the gold target grows with the level.
  static int Target(MissionPopupWrapper::MissionType type);
  // The coin reward of one unit of reward factor at the current level; 0 for an unknown kind.
  static int Reward(MissionPopupWrapper::MissionType type);
  // The row's description with the target filled in; nullopt for an unknown kind.
  static std::optional<std::string> Description(MissionPopupWrapper::MissionType type, int target);
};

}  // namespace pelloran
