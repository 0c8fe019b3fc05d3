// After every opening the board counts the open prizes and pays every complete set.
#include <array>

#include "account/StatusGold.h"
#include "board/BoardConstants.h"
#include "board/GameBoxBase.h"
#include "board/GameWrapper.h"
#include "board/Pirate.h"
#include "board/SkipMissing.h"
#include "board/WinJingle.h"
#include "boosters/PowerUpBar2.h"
#include "platform/random/Random.h"
#include "platform/store/PrefsStore.h"

namespace pelloran {

namespace {
constexpr double kWinCountDelaySeconds = 1.7;
constexpr double kMummyResetDelaySeconds = 0.7;
constexpr double kWinLabelDelaySeconds = 1.7;
constexpr float kNiceLabelChance = 0.1f;
constexpr float kGreatLabelChance = 0.5f;

// How many open boxes show each prize level (kPrizeLevel1 to kSpecialItemLevel; kNoPrize unused).
using PrizeCounts = std::array<int, kSpecialItemLevel + 1>;

// The range test also keeps the index inside the array; levels with no open box stay 0.
PrizeCounts CountOpenPrizes() {
  PrizeCounts counts{};
  GameWrapper::ForEachBox([&](GameBoxBase& box) {
    if (box.state == GameBoxBase::State::OpenedPrize && box.prizeLevel >= kPrizeLevel1 &&
        box.prizeLevel <= kSpecialItemLevel)
      ++counts[box.prizeLevel];
  });
  return counts;
}

int PayWin(int baseWin) {
  const int win = LevelScaled(baseWin);
  StatusGold::SetCointVaueRelative(win, Time::Now().AddSeconds(kWinCountDelaySeconds));
  return win;
}

// Releases the boxes of the given levels, pays the win and lets the character cheer; returns the win.
int FireWin(std::initializer_list<int> levels, int baseWin) {
  for (int level : levels) GameWrapper::ResetStateForLevel(level);
  const int win = PayWin(baseWin);
  // The character gets just the first level, so the list must not be empty.
  Pirate::AnimateJump(*levels.begin());
  return win;
}

void MaybeActivateLabel(float chance, int index) {
  if (Random::Value() < chance) GameWrapper::ActivateWinLabel(index);
}

// A win turns a walking or attacking mummy to Reset, so MummyStep no longer finds Attack and takes
// no prize; once 0.7 s have passed it clears the progress instead. During Reset, further openings
// neither restart that wait nor count as steps.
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
  // The counts are taken once and not refreshed as sets are paid, so each test below judges the
  // board as it stood here. Three open boxes of level 1 and two of level 3 pay both amounts in one
  // call.
  const PrizeCounts c = CountOpenPrizes();
  bool won = false;
  int coins = 0;  // won by this opening: one jingle however many sets it completes
  // Four open boxes of level 1 still pay one amount, and ResetStateForLevel goes over all four.
  if (c[kPrizeLevel1] >= 3) {
    won = true;
    coins = SaturatingAdd(coins, FireWin({kPrizeLevel1}, statics.winAmount1Static));
    MaybeActivateLabel(kNiceLabelChance, kNiceLabel);
  }
  if (c[kPrizeLevel2] >= 3) {
    won = true;
    coins = SaturatingAdd(coins, FireWin({kPrizeLevel2}, statics.winAmount2Static));
    MaybeActivateLabel(kGreatLabelChance, kGreatLabel);
  }
  if (c[kPrizeLevel3] >= 2) {
    won = true;
    coins = SaturatingAdd(coins, FireWin({kPrizeLevel3}, statics.winAmount3Static));
    ActivateWinLabel(kBigWinLabel);
  }
  if (c[kPrizeLevel4] >= 2) {
    won = true;
    coins = SaturatingAdd(coins, FireWin({kPrizeLevel4}, statics.winAmount4Static));
    ActivateWinLabel(kBigWinLabel);
  }
  if (c[kPrizeLevel3] >= 1 && c[kPrizeLevel4] >= 1) {
    won = true;
    coins = SaturatingAdd(coins, FireWin({kPrizeLevel3, kPrizeLevel4}, statics.winAmount5Static));
    ActivateWinLabel(kBigWinLabel);
  }
  // A special item leaves won and coins alone: opened by itself it brings no jingle, and the mummy
  // takes it as an opening without a win.
  if (c[kSpecialItemLevel] >= 1) {
    ResetStateForLevel(kSpecialItemLevel);
    Pirate::AnimateJump(kSpecialItemLevel);
    ActivateSpecialItemWin();
  }
  WinJingle::Play(coins, StatusGold::GetSpinCost());
  MoveMummy(won);
  if (won && statics.EnablePowerUpBarStatic2)
    SkipMissing("the second power-up bar", [] { PowerUpBar2::DecreaseCounter(); });
}

void GameWrapper::ResetStateForLevel(int level) {
  GameWrapper::ForEachBox([&](GameBoxBase& box) {
    if (box.state == GameBoxBase::State::OpenedPrize && box.prizeLevel == level) box.CheckIfWinNeeded(level);
  });
}

// The first label keeps its place: while fadeOutWinLabel is set, later calls change neither the
// label nor its time. A nice label drawn for level 1 thus holds back the big-win label of a pair
// paid in the same call.
void GameWrapper::ActivateWinLabel(int index) {
  if (statics.fadeOutWinLabel) return;
  statics.delay = Time::Now().AddSeconds(kWinLabelDelaySeconds);
  statics.labelIndex = index;
  statics.fadeOutWinLabel = true;
}

// The three ids lie kColumns apart, so they share a column; an id for which Box gives null is
// skipped.
void GameWrapper::ActivateRow(int index) {
  for (int id : {index, index + kColumns, index + 2 * kColumns})
    if (GameBoxBase* box = Box(id)) box->ProcessBoxClick(false);
}

}  // namespace pelloran
