#pragma once
#include "platform/core/Fields.h"

namespace pelloran {

// The daily missions: the set of three, their counters and the popup.
class MissionPopupWrapper {
 public:
  enum class MissionType { CollectGold, PlayRounds, WinRounds, ReachLevel, CollectTrophy, CollectSpecialItem };
  static constexpr int kMissionTypeCount = 6;

  // First run: every mission key back to its first-run value.
  static void SetInitialState();
  // Draws the day's missions when the date has moved on.
  static void InitializeMission();
  // Counts progress of the active mission of that type.
  static void ProcessCounter(int count, MissionType type);
};

}  // namespace pelloran

PELLORAN_ENUM_NAMES(pelloran::MissionPopupWrapper::MissionType, "CollectGold", "PlayRounds", "WinRounds", "ReachLevel",
                    "CollectTrophy", "CollectSpecialItem");
