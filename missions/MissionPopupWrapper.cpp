// The daily mission set: the rows, the stored ids and the daily draw.
#include "missions/MissionPopupWrapper.h"

#include <algorithm>

#include "menus/Popups.h"
#include "missions/MenuMission.h"
#include "missions/MissionIds.h"
#include "missions/MissionItem.h"
#include "missions/TrophyProgress.h"
#include "platform/core/ClassState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/random/Random.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/IsoDate.h"
#include "platform/time/Time.h"

namespace pelloran {
namespace {

constexpr int kMinRewardFactor = 1;
constexpr int kMaxRewardFactor = 5;

bool AllRowsAlive(const std::vector<Ref<MissionItem>>& rows) {
  return std::all_of(rows.begin(), rows.end(), [](const Ref<MissionItem>& row) { return row.get() != nullptr; });
}

// The stored ids, when they form a valid set.
std::optional<std::vector<int>> StoredIds() {
  return ParseMissionIds(Prefs::GetString(MissionPopupWrapper::statics.MISSION_IDS),
                         MissionPopupWrapper::kMissionsPerSet, MissionPopupWrapper::kMissionTypeCount);
}

}  // namespace

void MissionPopupWrapper::Statics::Visit(FieldVisitor& v) {
  v.Field("MISSION_LAST_DATE", MISSION_LAST_DATE);
  v.Field("MISSION_IDS", MISSION_IDS);
  v.Field("MISSION_MAIN_REWARD_COLLECTED", MISSION_MAIN_REWARD_COLLECTED);
  v.Field("activeMissionIds", activeMissionIds);
  v.Field("listMissionItem", listMissionItem);
  v.Field("buttonBrownStatic", buttonBrownStatic);
  v.Field("buttonGreenStatic", buttonGreenStatic);
  v.Field("buttonCompleteStatic", buttonCompleteStatic);
}

// Built once from the rows of "CanvasPopups/Mission/ScrollPanel/Content"; built again only
// when the rows it holds are gone.
const std::vector<Ref<MissionItem>>& MissionPopupWrapper::GetMissionItems() {
  auto& rows = statics.listMissionItem;
  if (!rows.empty() && AllRowsAlive(rows)) return rows;
  rows.clear();
  GameObject* canvas = Engine::Get().Find(Popups::kCanvasName);
  GameObject* popup = canvas ? canvas->FindChild(kPopupName) : nullptr;
  GameObject* content = popup ? popup->Find("ScrollPanel/Content") : nullptr;
  if (!content) return rows;
  for (const auto& child : content->children()) rows.emplace_back(child->GetComponent<MissionItem>());
  return rows;
}

// A stored list that is not a valid set reads as no active missions: nothing counts until the
// next load draws a new set.
const std::vector<int>& MissionPopupWrapper::GetActiveMissionIds() {
  auto& ids = statics.activeMissionIds;
  if (!ids.empty()) return ids;
  if (auto stored = StoredIds()) {
    ids = *stored;
  } else if (!Prefs::GetString(statics.MISSION_IDS).empty()) {
    Log::Warning("the stored mission ids " + Log::Quoted(Prefs::GetString(statics.MISSION_IDS)) +
                 " are not a mission set");
  }
  return ids;
}

MissionItem* MissionPopupWrapper::Row(int id) { return Row(GetMissionItems(), id); }

MissionItem* MissionPopupWrapper::Row(const std::vector<Ref<MissionItem>>& rows, int id) {
  return id >= 0 && id < static_cast<int>(rows.size()) ? rows[id].get() : nullptr;
}

// A new set is due once the stored day lies before today, and also when the stored date or
// ids cannot be read back.
void MissionPopupWrapper::InitializeMission() {
  const bool due = IsNewDayDue(Prefs::GetString(statics.MISSION_LAST_DATE), Time::Now()) || !StoredIds();
  if (due) DrawNewSet();
}

// One commit: a kill leaves yesterday's set whole, drawn again at the next load, or today's
// set whole with its rows, its main-reward flag and the badge.
void MissionPopupWrapper::DrawNewSet() {
  const Prefs::Transaction draw;
  Prefs::SetInt(statics.MISSION_MAIN_REWARD_COLLECTED, 0);
  const std::vector<int> ids = DrawIds();
  Prefs::SetString(statics.MISSION_IDS, JoinMissionIds(ids));
  statics.activeMissionIds.clear();
  for (int id : ids) {
    const int factor = Random::Range(kMinRewardFactor, kMaxRewardFactor + 1);
    if (MissionItem* row = Row(id)) row->InitializeMission(factor);
  }
  MenuMission::SetNotificatinIcon();
  Prefs::SetString(statics.MISSION_LAST_DATE, IsoDayText(Time::Now()));
}

std::vector<int> MissionPopupWrapper::DrawIds() {
  std::vector<int> ids;
  int drawable = 0;
  for (int id = 0; id < kMissionTypeCount; ++id) drawable += Drawable(id);
  const int wanted = std::min(kMissionsPerSet, drawable);
  while (static_cast<int>(ids.size()) < wanted) {
    const int id = Random::Range(0, kMissionTypeCount);
    if (Drawable(id) && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
  }
  return ids;
}

// Every row may be drawn, except the trophy mission once no trophy is left to win.
bool MissionPopupWrapper::Drawable(int id) {
  const MissionItem* row = Row(id);
  return !row || row->missionType != MissionType::CollectTrophy || !AllTrophiesWon();
}

void MissionPopupWrapper::SetInitialState() {
  Prefs::SetString(statics.MISSION_LAST_DATE, "");
  Prefs::SetString(statics.MISSION_IDS, "");
  Prefs::SetInt(statics.MISSION_MAIN_REWARD_COLLECTED, 0);
  for (int type = 0; type < kMissionTypeCount; ++type) MissionItem::ResetStoredProgress(static_cast<MissionType>(type));
}

PELLORAN_REGISTER_COMPONENT(MissionPopupWrapper)
PELLORAN_CLASS_STATE(MissionPopupWrapper)

}  // namespace pelloran
