// The coin balance: every change of it, the spin cost, the coin packs and the shop shortcuts.
#include <algorithm>
#include <climits>

#include "account/StatusGold.h"
#include "menus/Popups.h"
#include "missions/MissionPopupWrapper.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefsStore.h"
#include "platform/text/NumberFormat.h"
#include "shop/NoCoinsWrapper.h"
#include "shop/ShopPopupWrapper.h"

namespace pelloran {

namespace {
// The wait between a gain and the first fade step, which brings the popup to full alpha.
constexpr double kGoldAddedDelaySeconds = 1.7;
}

int SaturatingAdd(int total, int value) {
  // Summed in a wider type so that the clamp sees the true value: INT_MAX plus 5 gives INT_MAX.
  const long long sum = static_cast<long long>(total) + value;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void StatusGold::SetCointVaueRelative(int value, DateTime delay, bool instant, bool addXp) {
  // Starts from the target, not the shown count, so changes made while the counter is still moving
  // add up.
  SetCoinCount(SaturatingAdd(GetCoinTargetCount(), value));
  if (value > 0) SetGoldAddedRun(value);
  if (instant) {
    // The shown count moves by the same value, so a running count keeps its distance: shown 500 of
    // 1000 with a cost of 100 becomes 400 of 900.
    statics.coinCount = SaturatingAdd(statics.coinCount, value);
    if (statics.coinCount > statics.coinTargetCount) statics.coinCount = statics.coinTargetCount;
    statics.setCoinCountInstant = true;
  } else if (delay > statics.delay) {
    // The delay is only ever moved later here, so a small gain cannot cut short a wait already
    // set.
    statics.delay = delay;
  }
  // LevelUp pays its bonus with addXp false; otherwise the bonus would count as experience and
  // could start another level-up inside the first.
  if (value > 0 && addXp) {
    IncreasePlayerXpCount(value);
    MissionPopupWrapper::ProcessCounter(value, MissionPopupWrapper::MissionType::CollectGold);
  }
}

void StatusGold::SetCointVaueRelative(int value, DateTime delay) { SetCointVaueRelative(value, delay, false, true); }

void StatusGold::SetCointValue(int value, DateTime delay) {
  SetCoinCount(value);
  if (delay > statics.delay) statics.delay = delay;
}

void StatusGold::SetCoinCount(int count) {
  // Only the target and the stored balance change at once; ProcessCounter brings the shown count
  // after them.
  statics.coinTargetCount = count;
  static const PrefKey kCoinCount(DataStorageKeys::playerCoinCount);  // written at every spin
  Prefs::SetInt(kCoinCount, count);
}

int StatusGold::GetCoinTargetCount() { return statics.coinTargetCount; }

// Without a counter label (no main menu canvas yet) there is nothing to show.
// A text written now stands over a step's count still due.
void StatusGold::SetCoinText(int value) {
  statics.coinTextDue.reset();
  if (value < 0 || !statics.textBox) return;
  statics.textBox->text = FormatNumber(value);
}

void StatusGold::ShowCountingStep(int value) {
  if (Engine::Get().Drawing())
    SetCoinText(value);
  else
    statics.coinTextDue = value;
}

void StatusGold::SetGoldAddedRun(int value) {
  if (statics.goldAddedRunning) {
    // A gain during a run joins it: 500 and then 300 show 800, and the flag returns the popup to
    // full alpha at its next fade step.
    statics.goldAddedReset = true;
    statics.goldAddedSum = SaturatingAdd(statics.goldAddedSum, value);
  } else {
    statics.goldAddedDelay = Time::Now().AddSeconds(kGoldAddedDelaySeconds);
    statics.goldAddedSum = value;
    statics.goldAddedRunning = true;
  }
  if (statics.textGoldAddedStatic) statics.textGoldAddedStatic->text = FormatNumber(statics.goldAddedSum);
}

int LevelScaled(double constant) {
  const double scaled = StatusGold::GetLevelMultiplikator() * constant;
  // Clamped while still a double, since converting one outside the int range is undefined. At
  // level 10 the multiplier is 1.5, so the spin cost is -150.
  return static_cast<int>(std::clamp(scaled, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

int StatusGold::GetSpinCost() { return LevelScaled(-100.0); }
int StatusGold::GetCoinpackValue1() { return LevelScaled(100000.0); }
int StatusGold::GetCoinpackValue2() { return LevelScaled(600000.0); }
int StatusGold::GetCoinpackValue3() { return LevelScaled(1500000.0); }
int StatusGold::GetCoinpackValue4() { return LevelScaled(4000000.0); }

void StatusGold::ShowNoCoinDialog() { NoCoinsWrapper::ShowPopup(); }

void StatusGold::OpenShop() { ShopPopupWrapper::ShowPopup(); }

void StatusGold::CloseShop() { Popups::Close("Shop"); }

}  // namespace pelloran
