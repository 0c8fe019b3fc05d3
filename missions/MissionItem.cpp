/*
 * Keeps one mission's progress in the preferences store and draws its row from there.
 * InitializeMission writes a fresh counter, target, mark and factor; ProcessCounter then adds
 * progress until the reward is marked taken. DisplayItem chooses between the brown, green and
 * complete faces, and CollectRewardClick pays the reward and moves the row to the complete face.
 * The component holds no progress itself, only the keys for its current type, so items of the same
 * type share one state.
 */
#include "missions/MissionItem.h"

#include <algorithm>
#include <climits>

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "missions/CollectSound.h"
#include "missions/MenuMission.h"
#include "missions/MissionKinds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handlers.h"
#include "platform/store/PrefsStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/time/Time.h"

namespace pelloran {
namespace {

constexpr float kBarHeight = 24;
constexpr int kBarMinWidth = 3;
constexpr float kStarsHeight = 41;
constexpr Color kDescriptionColour{188 / 255.0f, 130 / 255.0f, 82 / 255.0f, 1};
constexpr Color kCollectedColour{135 / 255.0f, 120 / 255.0f, 98 / 255.0f, 1};

Text* LabelOf(const Ref<GameObject>& object) { return object ? object->GetComponent<Text>() : nullptr; }

void SetLabel(const Ref<GameObject>& object, const std::string& text) {
  if (Text* label = LabelOf(object)) label->text = text;
}

}  // namespace

void MissionItem::VisitFields(FieldVisitor& v) {
  v.Field("missionType", missionType);
  v.Field("buttonBrown", buttonBrown);
  v.Field("buttonGreen", buttonGreen);
  v.Field("buttonComplete", buttonComplete);
  v.Field("progressBar", progressBar);
  v.Field("progressBarComplete", progressBarComplete);
  v.Field("progressBarText", progressBarText);
  v.Field("progressBarMaxWidth", progressBarMaxWidth);
  v.Field("progressBarDefaultPositionX", progressBarDefaultPositionX);
  v.Field("missionText", missionText);
  v.Field("missionReward", missionReward);
  v.Field("starsItem", starsItem);
  v.Field("starsMaxWidth", starsMaxWidth);
  v.Field("starsitemWidth", starsitemWidth);
  v.Field("starsitemDefaultPosition", starsitemDefaultPosition);
  // The values below are computed rather than held in fields, so a reading visitor stops before
  // them.
  if (v.Reading()) return;
  v.Observe("counter", Counter());
  v.Observe("target", Target());
  v.Observe("rewardCollected", Prefs::GetInt(GetRewardCollectedKey()));
  v.Observe("rewardFactor", RewardFactor());
  v.Observe("complete", IsComplete());
  v.Observe("reward", GetReward());
}

const MissionItem::StoreKeys& MissionItem::Keys() const {
  // missionType is an open field that can change after the first use, so the type is kept beside
  // the keys and a mismatch rebuilds them.
  if (!keys_ || keys_->type != missionType) {
    const std::string type = EnumName(missionType);
    auto key = [&type](const char* suffix) { return PrefKey(StorageKeys::Mission(type, suffix)); };
    keys_ = StoreKeys{missionType, key(StorageKeys::kMissionCounterSuffix), key(StorageKeys::kMissionTargetSuffix),
                      key(StorageKeys::kMissionRewardCollectedSuffix), key(StorageKeys::kMissionRewardFactorSuffix)};
  }
  return *keys_;
}

const std::string& MissionItem::GetCounterKey() const { return Keys().counter.name(); }
const std::string& MissionItem::GetTargetKey() const { return Keys().target.name(); }
const std::string& MissionItem::GetRewardCollectedKey() const { return Keys().rewardCollected.name(); }
const std::string& MissionItem::GetRewardFactorKey() const { return Keys().rewardFactor.name(); }

int MissionItem::Counter() const { return Prefs::GetInt(Keys().counter); }
int MissionItem::Target() const { return Prefs::GetInt(Keys().target); }
// A collected mission stops counting on any mark; the row shows it collected only on a 1.
bool MissionItem::RewardTaken() const { return Prefs::GetInt(Keys().rewardCollected) != 0; }
bool MissionItem::ShownCollected() const { return Prefs::GetInt(Keys().rewardCollected) == 1; }
// A damaged stored factor never turns the reward into a charge.
int MissionItem::RewardFactor() const { return std::max(0, Prefs::GetInt(Keys().rewardFactor, 1)); }

void MissionItem::InitializeMission(int factor) {
  Prefs::SetInt(Keys().counter, 0);
  // The target is stored with the progress, so a running mission keeps it even if MissionKind
  // later gives another number.
  Prefs::SetInt(Keys().target, MissionKind::Target(missionType));
  Prefs::SetInt(Keys().rewardCollected, 0);
  Prefs::SetInt(Keys().rewardFactor, factor);
}

void MissionItem::ProcessCounter(int count, MissionType type) {
  if (type != missionType || RewardTaken()) return;
  // The sum stops at the int limit instead of wrapping, so a huge count cannot turn a finished
  // mission's counter negative.
  const int counter = SaturatingAdd(Counter(), count);
  Prefs::SetInt(Keys().counter, counter);
  if (counter >= Target()) MenuMission::SetNotificatinIcon();
}

// After ResetStoredProgress the counter and target are both 0, which counts as complete with a
// reward of 0 until InitializeMission runs.
bool MissionItem::IsComplete() const { return Counter() >= Target(); }

// Whatever shows the collect face pays: a damaged mark never leaves a face that does nothing.
bool MissionItem::IsCollectable() const { return IsComplete() && !ShownCollected(); }

int MissionItem::GetReward() const {
  // Multiplied in long long because the int product can overflow: 2,000,000 times a factor of
  // 3,000 is 6,000,000,000, which the clamp brings down to 2,147,483,647.
  const long long reward = static_cast<long long>(MissionKind::Reward(missionType)) * RewardFactor();
  return static_cast<int>(std::clamp<long long>(reward, INT_MIN, INT_MAX));
}

void MissionItem::DisplayItem() {
  gameObject().SetActive(true);
  const int counter = Counter();
  const int target = Target();
  const bool taken = ShownCollected();
  SetLabel(missionReward, FormatNumber(GetReward()));
  // The label stops at the target: a counter of 12 with a target of 10 reads "10 / 10".
  if (progressBarText)
    progressBarText->text = std::to_string(std::min(target, counter)) + " / " + std::to_string(target);
  if (auto description = MissionKind::Description(missionType, target)) SetLabel(missionText, *description);
  ShowStars(RewardFactor());
  // All faces go off and the colour is reset first, because the brown and green branches only
  // switch their own face on, and a row collected earlier still has the collected colour.
  buttonBrown->SetActive(false);
  buttonGreen->SetActive(false);
  buttonComplete->SetActive(false);
  SetDescriptionColour(kDescriptionColour);
  // Progress is tested before the mark, so a row marked collected but short of its target still
  // shows the brown face.
  if (counter < target) {
    buttonBrown->SetActive(true);
    // Only a damaged store holds a negative counter, or one below a target of 0 or less; a float
    // beyond the int range would not convert.
    const float fraction =
        target > 0 ? std::clamp(static_cast<float>(counter) / static_cast<float>(target), 0.0f, 1.0f) : 0.0f;
    // A counter of 1 with a target of 4 and a full width of 200 gives 50; a counter of 0 still
    // gives the minimum width.
    ShowBar(std::max(kBarMinWidth, static_cast<int>(fraction * static_cast<float>(progressBarMaxWidth))));
  } else if (taken) {
    ShowCollected();
  } else {
    buttonGreen->SetActive(true);
    ShowBar(progressBarMaxWidth);
  }
}

void MissionItem::ShowStars(int factor) {
  if (!starsItem) return;
  // In float: a damaged stored factor would overflow the int product.
  const float width = static_cast<float>(starsitemWidth) * static_cast<float>(factor);
  starsItem->rect.sizeDelta = {width, kStarsHeight};
  // With a centred pivot the left end stays put as stars are added. For an item width of 40 and a
  // default position of -80, one star is 40 wide at -40 and three are 120 wide at 0, both starting
  // at -60.
  const float x = (starsitemDefaultPosition + width - static_cast<float>(starsitemWidth)) * 0.5f;
  starsItem->rect.anchoredPosition = {x, 0};
}

// The bar keeps its left end at the default position and grows to the right.
void MissionItem::ShowBar(int width) {
  progressBar->SetActive(true);
  progressBarComplete->SetActive(false);
  progressBar->rect.sizeDelta = {static_cast<float>(width), kBarHeight};
  // Half the width is added because the position is that of the bar's centre: a default of -100
  // and a width of 50 give -75. An odd width loses its half unit in the int division.
  progressBar->rect.anchoredPosition = {static_cast<float>(progressBarDefaultPositionX + width / 2), 0};
}

// Sets every face and both bars itself, because CollectRewardClick calls it straight from the
// green state without going through DisplayItem.
void MissionItem::ShowCollected() {
  buttonBrown->SetActive(false);
  buttonGreen->SetActive(false);
  buttonComplete->SetActive(true);
  SetDescriptionColour(kCollectedColour);
  progressBar->SetActive(false);
  progressBarComplete->SetActive(true);
}

void MissionItem::SetDescriptionColour(Color colour) {
  if (Text* label = LabelOf(missionText)) label->color = colour;
}

void MissionItem::HideItem() { gameObject().SetActive(false); }

// The reward is marked taken before it is paid, so that no tap, repeat or restart pays it twice.
void MissionItem::CollectRewardClick() {
  // A repeated tap finds the mark at 1 and ends here.
  if (!IsCollectable()) return;
  const int reward = GetReward();
  {
    // The mark and the coins are one commit: a kill between them would lose the reward for good.
    const Prefs::Transaction oneCommit;
    Prefs::SetInt(Keys().rewardCollected, 1);
    StatusGold::SetCointVaueRelative(reward, Time::Now(), false, false);
  }
  PlayCollectSound(buttonGreen.get());
  ShowCollected();
}

void MissionItem::InitializeItem() { ResetStoredProgress(missionType); }

// Works from the type alone, so no row object is needed. The factor is written as 0 too, whereas a
// missing factor would read as 1.
void MissionItem::ResetStoredProgress(MissionType type) {
  for (const char* suffix : {StorageKeys::kMissionCounterSuffix, StorageKeys::kMissionTargetSuffix,
                             StorageKeys::kMissionRewardCollectedSuffix, StorageKeys::kMissionRewardFactorSuffix})
    Prefs::SetInt(StorageKeys::Mission(EnumName(type), suffix), 0);
}

PELLORAN_REGISTER_COMPONENT(MissionItem)
PELLORAN_TAP_HANDLER(MissionItem, CollectRewardClick)

}  // namespace pelloran
