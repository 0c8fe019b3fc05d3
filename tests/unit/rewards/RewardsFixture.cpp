/*
 * Puts the player into a known state for the reward tests and reads back what they check. The
 * level goes through StatusGold, while trophies are written to and read from the preferences
 * directly, under the ids 1 to 12. Paths passed to the readers must name existing objects.
 */
#include "unit/rewards/RewardsFixture.h"

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "platform/core/Events.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Text.h"

namespace pelloran::testing {

// Index i belongs to trophy i + 1: index 5 holds 12, the level of trophy 6.
const std::vector<int>& RewardsFixture::UnlockLevels() {
  static const std::vector<int> levels{1, 3, 4, 7, 8, 12, 14, 15, 18, 19, 22, 28};
  return levels;
}

void RewardsFixture::SetLevel(int level) { StatusGold::SetPlayerLevel(level); }

void RewardsFixture::WinEveryTrophy() {
  for (int id = 1; id <= kTrophyCount; ++id) Prefs::SetInt(StorageKeys::TrophyUnlocked(id), 1);
}

std::vector<int> RewardsFixture::WonTrophies() {
  std::vector<int> won;
  for (int id = 1; id <= kTrophyCount; ++id)
    if (Prefs::GetInt(StorageKeys::TrophyUnlocked(id), 0) == 1) won.push_back(id);
  return won;
}

std::string RewardsFixture::CardPath(int trophyId) {
  return "CanvasPopups/Trophies/ScrollPanel/ContentTrophies/Trophy" + std::to_string(trophyId);
}

bool RewardsFixture::Showing(const std::string& path) { return Object(path).activeInHierarchy(); }

std::string RewardsFixture::LabelText(const std::string& path) { return Object(path).GetComponent<Text>()->text; }

// Takes every waiting event, so the events of other types are lost to later readers.
std::vector<Json> RewardsFixture::SoundEvents() {
  std::vector<Json> sounds;
  for (const Json& event : PlatformEvents::Take())
    if (event["type"] == "sound") sounds.push_back(event);
  return sounds;
}

}  // namespace pelloran::testing
