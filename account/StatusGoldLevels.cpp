// Experience and levels: the level multiplier, the thresholds and the level-up.
#include <climits>

#include "account/StatusGold.h"
#include "account/UserInfo.h"
#include "missions/MissionPopupWrapper.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {

namespace {
constexpr double kLevelUpBonus = 3000.0;
constexpr double kLevelUpPopupDelaySeconds = 2.0;

// The first five levels have fixed thresholds; later ones scale with the level.
constexpr int kFixedThresholds[] = {2000, 4000, 8000, 15000, 40000};
constexpr double kLateThreshold = 220000.0;

constexpr double MultiplierAt(int level) { return level <= 1 ? 1.0 : level / 20.0 + 1.0; }
static_assert(MultiplierAt(StatusGold::kTopLevel) * kLateThreshold <= INT_MAX &&
                  MultiplierAt(StatusGold::kTopLevel + 1) * kLateThreshold > INT_MAX,
              "the top level is the last whose threshold an int holds");

int ThresholdOfCurrentLevel(int level) {
  if (level >= 1 && level <= 5) return kFixedThresholds[level - 1];
  if (level >= 6 && level <= 13) return LevelScaled(80000.0);
  if (level >= 14 && level <= 23) return LevelScaled(170000.0);
  return LevelScaled(kLateThreshold);
}
}  // namespace

// Below level 1 (a level no play reaches) the multiplier stays at level 1's, so that no level
// can turn a reward into a charge or a cost into a gain.
double StatusGold::GetLevelMultiplikator() { return MultiplierAt(statics.playerLevel); }

void StatusGold::CalculateXpTreshold() { statics.playerXpCountTrashold = ThresholdOfCurrentLevel(statics.playerLevel); }

void StatusGold::IncreasePlayerXpCount(int xp) {
  statics.playerXpCount = SaturatingAdd(statics.playerXpCount, xp);
  if (statics.playerXpCount >= statics.playerXpCountTrashold && statics.playerLevel < kTopLevel) LevelUp();
  Prefs::SetInt(DataStorageKeys::playerXpCount, statics.playerXpCount);
  UserInfo::UpdateUserXpCount(statics.playerXpCount, statics.playerLevel);
}

// One level per call: experience beyond the threshold is dropped.
void StatusGold::LevelUp() {
  statics.playerXpCount = 0;
  statics.playerLevel += 1;
  CalculateXpTreshold();
  Prefs::SetInt(DataStorageKeys::playerLevel, statics.playerLevel);
  statics.showLevelUp = true;
  statics.delay = Time::Now().AddSeconds(kLevelUpPopupDelaySeconds);
  statics.levelUpBonusAmonut = LevelScaled(kLevelUpBonus);
  SetCointVaueRelative(statics.levelUpBonusAmonut, statics.delay, false, false);
  MissionPopupWrapper::ProcessCounter(1, MissionPopupWrapper::MissionType::ReachLevel);
}

}  // namespace pelloran
