// The mission popup: counting into the active rows, the rows on screen and the main reward.
#include <algorithm>

#include "account/StatusGold.h"
#include "menus/Popups.h"
#include "missions/CollectSound.h"
#include "missions/MissionItem.h"
#include "missions/MissionPopupWrapper.h"
#include "platform/core/Calls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handlers.h"
#include "platform/store/PrefsStore.h"
#include "platform/text/NumberFormat.h"
#include "platform/time/DateFormat.h"
#include "platform/time/Time.h"

namespace pelloran {
namespace {

constexpr double kMainRewardBase = 10000.0;
// Added to the coming midnight for the label: at any hour of 5 May it reads 06.05 and 03:00.
constexpr double kExpiryHoursAfterMidnight = 3.0;
constexpr float kRowGap = 24;

// The rows shown stand one under the other from the top of the content, in child order.
void StackShownRows(GameObject& content) {
  // With a gap of 24, two shown rows 100 high get y 0 and 124. A hidden row between them takes no
  // space, so which rows show must be settled before this runs.
  float y = 0;
  for (const auto& row : content.children()) {
    if (!row->activeSelf()) continue;
    row->rect.anchoredPosition.y = y;
    y += row->rect.sizeDelta.y + kRowGap;
  }
}

}  // namespace

void MissionPopupWrapper::VisitFields(FieldVisitor& v) {
  v.Field("expiresAt", expiresAt);
  v.Field("buttonBrown", buttonBrown);
  v.Field("buttonGreen", buttonGreen);
  v.Field("buttonComplete", buttonComplete);
  v.Field("mainRewardText", mainRewardText);
}

void MissionPopupWrapper::Awake() {
  const DateTime expiry = Time::Now().Date().AddDays(1).AddSeconds(kExpiryHoursAfterMidnight * 3600);
  if (expiresAt) expiresAt->text = "Expires at " + FormatDate(expiry, "dd.MM.yyyy HH:mm");
  if (mainRewardText) mainRewardText->text = FormatNumber(GetReward());
  // CheckIfAllMissionsCompleted is static and has no popup instance to ask, so the three faces are
  // copied to where it can reach them.
  statics.buttonBrownStatic = buttonBrown;
  statics.buttonGreenStatic = buttonGreen;
  statics.buttonCompleteStatic = buttonComplete;
}

void MissionPopupWrapper::ProcessCounter(int count, MissionType type) {
  // Counted at every spin: the rows are looked up once for all of today's missions.
  const auto& rows = GetMissionItems();
  // An id is a position in the row list; one outside it, or whose row is gone, is skipped. The
  // type goes along because the call reaches every active row, whatever its kind.
  for (int id : GetActiveMissionIds())
    if (MissionItem* row = Row(rows, id)) row->ProcessCounter(count, type);
}

void MissionPopupWrapper::OpenPopup() {
  if (!Popups::Open(kPopupName)) return;
  DisplayMissions();
  CheckIfAllMissionsCompleted();
}

void MissionPopupWrapper::ClosePopup() { Popups::Close(kPopupName); }

void MissionPopupWrapper::DisplayMissions() {
  // Hiding every row first clears those of an earlier set, as the loop below touches active ones
  // only.
  for (const auto& row : GetMissionItems())
    if (row) row->HideItem();
  for (int id : GetActiveMissionIds())
    if (MissionItem* row = Row(id)) row->DisplayItem();
  if (GameObject* popup = Popups::Find(kPopupName))
    if (GameObject* content = popup->Find("ScrollPanel/Content")) StackShownRows(*content);
}

// The main reward waits on a full set of three complete rows, collected or not.
bool MissionPopupWrapper::AllActiveComplete() {
  const auto& ids = GetActiveMissionIds();
  // GetActiveMissionIds gives an empty list when no valid set is stored, and all_of is true for an
  // empty range: without this check the main reward would then count as earned.
  if (static_cast<int>(ids.size()) != kMissionsPerSet) return false;
  const auto& rows = GetMissionItems();
  return std::all_of(ids.begin(), ids.end(), [&rows](int id) {
    const MissionItem* row = Row(rows, id);
    return row && row->IsComplete();
  });
}

void MissionPopupWrapper::CheckIfAllMissionsCompleted() {
  auto& s = statics;
  if (!s.buttonBrownStatic || !s.buttonGreenStatic || !s.buttonCompleteStatic) return;
  // All three go off first so that exactly one is on at the end, whichever showed before.
  s.buttonBrownStatic->SetActive(false);
  s.buttonCompleteStatic->SetActive(false);
  s.buttonGreenStatic->SetActive(false);
  if (!AllActiveComplete()) {
    s.buttonBrownStatic->SetActive(true);
  } else if (Prefs::GetInt(s.MISSION_MAIN_REWARD_COLLECTED) != 0) {
    s.buttonCompleteStatic->SetActive(true);
  } else {
    s.buttonGreenStatic->SetActive(true);
  }
}

int MissionPopupWrapper::GetReward() { return LevelScaled(kMainRewardBase); }

void MissionPopupWrapper::CollectMainRewardClick() { CollectMainReward(); }

// The flag and the coins are one commit: a kill leaves the main reward paid once, or still waiting.
bool MissionPopupWrapper::CollectMainReward() {
  // Both the tap and CollectCompletedMissions end here, so the conditions are tested again
  // whatever face shows; the flag refuses a second payment for the same set.
  if (Prefs::GetInt(statics.MISSION_MAIN_REWARD_COLLECTED) != 0 || !AllActiveComplete()) return false;
  const int reward = GetReward();
  const Prefs::Transaction payment;
  Prefs::SetInt(statics.MISSION_MAIN_REWARD_COLLECTED, 1);
  StatusGold::SetCointVaueRelative(reward, Time::Now(), false, false);
  PlayCollectSound(statics.buttonGreenStatic.get());
  // Must follow the flag: with it set, this picks the complete face instead of the green one.
  CheckIfAllMissionsCompleted();
  return true;
}

bool MissionPopupWrapper::CollectCompletedMissions() {
  bool collected = false;
  const auto& rows = GetMissionItems();
  for (int id : GetActiveMissionIds()) {
    MissionItem* row = Row(rows, id);
    if (!row || !row->IsCollectable()) continue;
    row->CollectRewardClick();
    collected = true;
  }
  // CollectMainReward stands on the left so that it runs even when a row has paid; the other way
  // round, || would skip it after a collected row.
  return CollectMainReward() || collected;
}

PELLORAN_TAP_HANDLER(MissionPopupWrapper, CloseClick)
PELLORAN_TAP_HANDLER(MissionPopupWrapper, CollectMainRewardClick)
PELLORAN_CALLABLE(MissionPopupWrapper, CollectCompletedMissions)

}  // namespace pelloran
