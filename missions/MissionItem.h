#pragma once
#include <optional>
#include <string>

#include "missions/MissionPopupWrapper.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/store/PrefKey.h"
#include "platform/ui/Text.h"

namespace pelloran {

// One mission row of the mission popup. The row owns the stored progress of its
// mission kind (counter, target, reward taken, reward factor), draws it and pays
// its reward when the player collects it.
class MissionItem : public Component {
  PELLORAN_COMPONENT(MissionItem)
 public:
  using MissionType = MissionPopupWrapper::MissionType;

  MissionType missionType = MissionType::CollectGold;
  Ref<GameObject> buttonBrown;     // in progress
  Ref<GameObject> buttonGreen;     // target reached, reward waits: the collect control
  Ref<GameObject> buttonComplete;  // reward taken
  Ref<GameObject> progressBar;
  Ref<GameObject> progressBarComplete;
  Ref<Text> progressBarText;
  int progressBarMaxWidth = 660;
  int progressBarDefaultPositionX = -330;
  Ref<GameObject> missionText;
  Ref<GameObject> missionReward;
  Ref<GameObject> starsItem;
  int starsMaxWidth = 200;
  int starsitemWidth = 40;
  float starsitemDefaultPosition = -164.0f;

  void VisitFields(FieldVisitor& v) override;

  const std::string& GetCounterKey() const;
  const std::string& GetTargetKey() const;
  const std::string& GetRewardCollectedKey() const;
  const std::string& GetRewardFactorKey() const;

  // A new set drew this mission: counter 0, the kind's target, reward not taken.
  void InitializeMission(int factor);
  void ProcessCounter(int count, MissionType type);
  bool IsComplete() const;
  // Complete and showing its collect face.
  bool IsCollectable() const;
  int GetReward() const;
  void DisplayItem();
  void HideItem();
  void CollectRewardClick();
  void InitializeItem();
  // All four stored values of a kind back to 0, whether or not its row is loaded.
  static void ResetStoredProgress(MissionType type);

 private:
  // The row's four store keys, spelt out again only when its kind changes: the board asks for
  // them after every spin.
  struct StoreKeys {
    MissionType type;
    PrefKey counter, target, rewardCollected, rewardFactor;
  };
  const StoreKeys& Keys() const;
  int Counter() const;
  int Target() const;
  bool RewardTaken() const;
  bool ShownCollected() const;
  int RewardFactor() const;
  void ShowStars(int factor);
  void ShowBar(int width);
  void ShowCollected();
  void SetDescriptionColour(Color colour);

  mutable std::optional<StoreKeys> keys_;
};

}  // namespace pelloran
