#pragma once
#include <string>
#include <vector>

#include "account/StorageKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"

namespace pelloran {

class MissionItem;

// The daily missions: every local day draws a set of three of the six mission
// rows, game events advance them through ProcessCounter, and the popup "Mission"
// shows them with a main reward for a complete set.
class MissionPopupWrapper : public Component {
  PELLORAN_COMPONENT(MissionPopupWrapper)
 public:
  enum class MissionType { CollectGold, PlayRounds, WinRounds, ReachLevel, CollectTrophy, CollectSpecialItem };
  static constexpr int kMissionTypeCount = 6;
  static constexpr int kMissionsPerSet = 3;
  static constexpr const char* kPopupName = "Mission";

  struct Statics {
    std::string MISSION_LAST_DATE = StorageKeys::kMissionLastDate;
    std::string MISSION_IDS = StorageKeys::kMissionIds;
    std::string MISSION_MAIN_REWARD_COLLECTED = StorageKeys::kMissionMainRewardCollected;
    std::vector<int> activeMissionIds;              // empty: not loaded yet
    std::vector<Ref<MissionItem>> listMissionItem;  // empty: not built yet
    Ref<GameObject> buttonBrownStatic;
    Ref<GameObject> buttonGreenStatic;
    Ref<GameObject> buttonCompleteStatic;
    void Visit(FieldVisitor& v);
  };
  // Defined after the class: a nested struct's initialisers are usable only there.
  static Statics statics;

  Ref<Text> expiresAt;
  Ref<GameObject> buttonBrown;
  Ref<GameObject> buttonGreen;
  Ref<GameObject> buttonComplete;
  Ref<Text> mainRewardText;

  void VisitFields(FieldVisitor& v) override;
  // Creation of the popup: the expiry and main-reward labels, the face copies.
  void Awake() override;
  void CloseClick() { ClosePopup(); }
  void CollectMainRewardClick();

  // The mission set.
  static const std::vector<Ref<MissionItem>>& GetMissionItems();
  static const std::vector<int>& GetActiveMissionIds();
  static void InitializeMission();
  static void SetInitialState();

  // Counting, the popup and the main reward.
  static void ProcessCounter(int count, MissionType type);
  static void OpenPopup();
  static void ClosePopup();
  static void DisplayMissions();
  static void CheckIfAllMissionsCompleted();
  static int GetReward();
  // A player who collects every reward as soon as it waits: each complete row's, then the set's;
  // false when none waited.
  static bool CollectCompletedMissions();

 private:
  static MissionItem* Row(int id);
  static MissionItem* Row(const std::vector<Ref<MissionItem>>& rows, int id);
  static bool AllActiveComplete();
  static bool CollectMainReward();
  static void DrawNewSet();
  static std::vector<int> DrawIds();
  static bool Drawable(int id);
};

inline MissionPopupWrapper::Statics MissionPopupWrapper::statics{};

}  // namespace pelloran

PELLORAN_ENUM_NAMES(pelloran::MissionPopupWrapper::MissionType, "CollectGold", "PlayRounds", "WinRounds", "ReachLevel",
                    "CollectTrophy", "CollectSpecialItem");
