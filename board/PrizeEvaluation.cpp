// After every opening the board counts the open prizes and pays every complete set.
#include <array>

#include "account/StatusGold.h"
#include "board/GameBoxBase.h"
#include "board/GameWrapper.h"
#include "board/Pirate.h"
#include "boosters/PowerUpBar2.h"
#include "platform/random/Random.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {

namespace {
constexpr double kWinCountDelaySeconds = 1.7;
constexpr double kMummyResetDelaySeconds = 0.7;
constexpr double kWinLabelDelaySeconds = 1.7;
constexpr int kSpecialItemLevel = 5;
constexpr int kNiceLabel = 0;
constexpr int kGreatLabel = 1;
constexpr int kBigWinLabel = 2;
constexpr float kNiceLabelChance = 0.1f;
constexpr float kGreatLabelChance = 0.5f;

// How many open boxes show each prize level (index 1 to 5; 0 unused).
using PrizeCounts = std::array<int, 6>;

template <class Visit>
void ForEachRegisteredBox(Visit visit) {
  const int count = GameWrapper::RegisteredBoxCount();
  for (int id = 0; id < count; ++id)
    if (GameBoxBase* box = GameWrapper::Box(id)) visit(*box);
}

PrizeCounts CountOpenPrizes() {
  PrizeCounts counts{};
  ForEachRegisteredBox([&](GameBoxBase& box) {
    if (box.state == GameBoxBase::State::OpenedPrize && box.prizeLevel >= 1 && box.prizeLevel <= kSpecialItemLevel)
      ++counts[box.prizeLevel];
  });
  return counts;
}

void PayWin(int baseWin) {
  StatusGold::SetCointVaueRelative(LevelScaled(baseWin), Time::Now().AddSeconds(kWinCountDelaySeconds));
}

// Releases the boxes of the given levels, pays the win and lets the character cheer.
void FireWin(std::initializer_list<int> levels, int baseWin) {
  for (int level : levels) GameWrapper::ResetStateForLevel(level);
  PayWin(baseWin);
  Pirate::AnimateJump(*levels.begin());
}

void MaybeActivateLabel(float chance, int index) {
  if (Random::Value() < chance) GameWrapper::ActivateWinLabel(index);
}

void MoveMummy(bool won) {
  auto& s = GameWrapper::statics;
  if (!s.EnableSideCharacterStatic || s.mummyState == GameWrapper::MummyState::Reset) return;
  if (won) {
    s.mummyState = GameWrapper::MummyState::Reset;
    s.mummyDateTime = Time::Now().AddSeconds(kMummyResetDelaySeconds);
  } else {
    GameWrapper::IncreaseMummyProgress();
  }
}
}  // namespace

void GameWrapper::CheckForPrizes() {
  const Prefs::Transaction prizes;  // coins, experience, level and mission counters land together
  const PrizeCounts c = CountOpenPrizes();
  bool won = false;
  if (c[1] >= 3) {
    FireWin({1}, statics.winAmount1Static);
    MaybeActivateLabel(kNiceLabelChance, kNiceLabel);
    won = true;
  }
  if (c[2] >= 3) {
    FireWin({2}, statics.winAmount2Static);
    MaybeActivateLabel(kGreatLabelChance, kGreatLabel);
    won = true;
  }
  if (c[3] >= 2) {
    FireWin({3}, statics.winAmount3Static);
    ActivateWinLabel(kBigWinLabel);
    won = true;
  }
  if (c[4] >= 2) {
    FireWin({4}, statics.winAmount4Static);
    ActivateWinLabel(kBigWinLabel);
    won = true;
  }
  if (c[3] >= 1 && c[4] >= 1) {
    FireWin({3, 4}, statics.winAmount5Static);
    ActivateWinLabel(kBigWinLabel);
    won = true;
  }
  if (c[kSpecialItemLevel] >= 1) {
    ResetStateForLevel(kSpecialItemLevel);
    Pirate::AnimateJump(kSpecialItemLevel);
    ActivateSpecialItemWin();
  }
  MoveMummy(won);
  if (won && statics.EnablePowerUpBarStatic2) PowerUpBar2::DecreaseCounter();
}

void GameWrapper::ResetStateForLevel(int level) {
  ForEachRegisteredBox([&](GameBoxBase& box) {
    if (box.state == GameBoxBase::State::OpenedPrize && box.prizeLevel == level) box.CheckIfWinNeeded(level);
  });
}

void GameWrapper::ActivateWinLabel(int index) {
  if (statics.fadeOutWinLabel) return;
  statics.delay = Time::Now().AddSeconds(kWinLabelDelaySeconds);
  statics.labelIndex = index;
  statics.fadeOutWinLabel = true;
}

void GameWrapper::ActivateRow(int index) {
  for (int id : {index, index + kColumns, index + 2 * kColumns})
    if (GameBoxBase* box = Box(id)) box->ProcessBoxClick(false);
}

}  // namespace pelloran
