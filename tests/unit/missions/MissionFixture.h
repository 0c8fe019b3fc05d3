#pragma once
#include <string>
#include <vector>

#include "missions/MissionItem.h"
#include "missions/MissionPopupWrapper.h"
#include "unit/menus/MainMenuFixture.h"
#include "unit/time/ScopedTimeZone.h"

namespace pelloran::testing {

// The main scene of a fresh install in Berlin time, started on 14 March 2026 at 09:30: the first
// load has drawn a mission set.
class MissionFixture : public MainMenuFixture {
 protected:
  using MissionType = MissionPopupWrapper::MissionType;
  static constexpr const char* kContent = "CanvasPopups/Mission/ScrollPanel/Content";

  // The row of that kind.
  static MissionItem& Row(MissionType type);
  static MissionItem& RowAt(int id);
  // Makes these rows the active set with the given factors, as a draw today would have left it.
  void UseSet(const std::vector<int>& ids, const std::vector<int>& factors);
  // Loads the player data again at this local moment, as a return to the main menu does.
  void LoadAt(DateTime now);
  // Counts a kind until its active row reaches its target.
  static void Complete(MissionType type);
  static int Counter(MissionType type);
  static int Balance();
  static std::string StoredIds();
  static std::string StoredDate();
  static bool Active(const std::string& path);

  ScopedTimeZone zone_ = ScopedTimeZone::Berlin();
};

}  // namespace pelloran::testing
