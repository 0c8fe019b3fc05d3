/*
 * Supplies the mission tests with access to rows, stored values and a chosen active set. UseSet
 * writes the state a draw would leave, LoadAt moves the clock and reloads the player data, and
 * Complete feeds the normal counting path.
 */
#include "unit/missions/MissionFixture.h"

#include <stdexcept>

#include "account/StatusGold.h"
#include "missions/MissionIds.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/IsoDate.h"

namespace pelloran::testing {

MissionItem& MissionFixture::Row(MissionType type) {
  // Empty entries are skipped. A kind without a row throws with its name, so callers always get a
  // valid reference.
  for (const auto& row : MissionPopupWrapper::GetMissionItems())
    if (row && row->missionType == type) return *row;
  throw std::runtime_error(std::string("no mission row of kind ") + EnumName(type));
}

// The id is the position in the row list; at() throws when it is out of range.
MissionItem& MissionFixture::RowAt(int id) { return *MissionPopupWrapper::GetMissionItems().at(id); }

void MissionFixture::UseSet(const std::vector<int>& ids, const std::vector<int>& factors) {
  // Needs at least as many factors as ids, since both are read by the same index.
  for (size_t i = 0; i < ids.size(); ++i) RowAt(ids[i]).InitializeMission(factors[i]);
  Prefs::SetString(MissionPopupWrapper::statics.MISSION_IDS, JoinMissionIds(ids));
  Prefs::SetString(MissionPopupWrapper::statics.MISSION_LAST_DATE, IsoDayText(Now()));
  Prefs::SetInt(MissionPopupWrapper::statics.MISSION_MAIN_REWARD_COLLECTED, 0);
  // Empties the list in memory so that the previous set does not stay in use beside the newly
  // stored one.
  MissionPopupWrapper::statics.activeMissionIds.clear();
}

void MissionFixture::LoadAt(DateTime now) {
  // The clock is set first because the load must already see the new moment.
  clock_->Set(now);
  StatusGold::LoadUserData();
}

void MissionFixture::Complete(MissionType type) {
  // Passes only what is still missing: with a target of 700 and a counter of 300 it counts 400.
  MissionPopupWrapper::ProcessCounter(Prefs::GetInt(Row(type).GetTargetKey()) - Counter(type), type);
}

int MissionFixture::Counter(MissionType type) { return Prefs::GetInt(Row(type).GetCounterKey()); }
int MissionFixture::Balance() { return StatusGold::GetCoinTargetCount(); }
std::string MissionFixture::StoredIds() { return Prefs::GetString(MissionPopupWrapper::statics.MISSION_IDS); }
std::string MissionFixture::StoredDate() { return Prefs::GetString(MissionPopupWrapper::statics.MISSION_LAST_DATE); }
bool MissionFixture::Active(const std::string& path) { return Object(path).activeInHierarchy(); }

}  // namespace pelloran::testing
