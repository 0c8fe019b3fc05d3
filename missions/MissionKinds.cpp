/*
 * Looks up the target, reward and description of a mission kind. The gold target and the rewards
 * pass through LevelScaled at the moment of the call, while the other targets are fixed numbers.
 * The switches have no default, so a compiler that checks enum switches can point out a kind left
 * unhandled.
 */
#include "missions/MissionKinds.h"

#include "account/StatusGold.h"
#include "platform/text/NumberFormat.h"

namespace pelloran {

using MissionType = MissionPopupWrapper::MissionType;

namespace {
constexpr double kGoldTargetBase = 200000.0;
}  // namespace

int MissionKind::Target(MissionType type) {
  switch (type) {
    case MissionType::CollectGold:
      return LevelScaled(kGoldTargetBase);
    case MissionType::PlayRounds:
      return 2500;
    case MissionType::WinRounds:
      return 700;
    case MissionType::ReachLevel:
      return 3;
    case MissionType::CollectTrophy:
      return 1;
    case MissionType::CollectSpecialItem:
      return 2;
  }
  // An unknown kind gets 1 because a target of 0 would be complete at once.
  return 1;
}

int MissionKind::Reward(MissionType type) {
  switch (type) {
    case MissionType::CollectGold:
    case MissionType::PlayRounds:
    case MissionType::WinRounds:
      return LevelScaled(2000.0);
    case MissionType::ReachLevel:
    case MissionType::CollectSpecialItem:
      return LevelScaled(5000.0);
    case MissionType::CollectTrophy:
      return LevelScaled(8000.0);
  }
  return 0;
}

// The caller passes the stored target, so the text matches the goal being counted even if Target
// would now return another. On nullopt, DisplayItem leaves the old text in place.
std::optional<std::string> MissionKind::Description(MissionType type, int target) {
  const std::string n = std::to_string(target);
  switch (type) {
    case MissionType::CollectGold:
      return "Collect " + FormatNumber(target) + " Gold";
    case MissionType::PlayRounds:
      return "Play " + n + " rounds";
    case MissionType::WinRounds:
      return "Win " + n + " rounds";
    case MissionType::ReachLevel:
      return "Level up " + n + " times";
    case MissionType::CollectTrophy:
      return "Collect " + n + " trophy";
    case MissionType::CollectSpecialItem:
      return "Collect " + n + " special items";
  }
  return std::nullopt;
}

}  // namespace pelloran
