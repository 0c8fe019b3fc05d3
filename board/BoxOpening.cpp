// Opening a box: payment, boosters, sound, the draw and its outcome; or a waiting bomb going off.
#include "account/StatusGold.h"
#include "board/BoardConstants.h"
#include "board/GameBoxBase.h"
#include "board/GameWrapper.h"
#include "board/SkipMissing.h"
#include "boosters/PowerUpBar.h"
#include "boosters/PowerUpBar2.h"
#include "boosters/ProgressArea.h"
#include "missions/MissionPopupWrapper.h"
#include "platform/core/GameObject.h"
#include "platform/random/Random.h"
#include "platform/store/PrefsStore.h"
#include "settings/PopupSettings.h"
#include "settings/VolumeButton.h"
#include "shop/NoCoinsWrapper.h"

namespace pelloran {

namespace {
constexpr double kExplosionSeconds = 0.7;
// The draw that the bomb gives: beyond the prize levels, a bomb box holds no prize.
constexpr int kBomb = kSpecialItemLevel + 1;
// Below this level the special item's range is four times as wide.
constexpr int kFullSpecialRangeLevel = 8;
}  // namespace

void GameBoxBase::ProcessBoxClick(bool spinCostsCoin) {
  if (state == State::Unopened)
    Open(spinCostsCoin);
  else if (state == State::OpenedBombWaiting)
    SetOffBomb();
}

// One commit: the spin's cost and count, its boosters and missions and what it wins land together.
void GameBoxBase::Open(bool spinCostsCoin) {
  const Prefs::Transaction opening;
  if (!PaySpin(spinCostsCoin)) return;
  FeedBoostersAndSound(spinCostsCoin);
  const float v = Random::Value();
  dateChangeState = Time::Now().AddSeconds(kExplosionSeconds);
  ShowExplosion();
  ApplyOutcome(Draw(v));
  GameWrapper::CheckForPrizes();
}

// Even a free opening needs a balance that could pay a spin.
bool GameBoxBase::PaySpin(bool spinCostsCoin) {
  const int cost = StatusGold::GetSpinCost();
  if (SaturatingAdd(cost, StatusGold::GetCoinTargetCount()) < 0) {
    NoCoinsWrapper::ShowPopup();
    return false;
  }
  if (spinCostsCoin) {
    StatusGold::SetCointVaueRelative(cost, Time::Now(), true, true);
    StatusGold::IncreaseSpinCount();
  }
  return true;
}

void GameBoxBase::FeedBoostersAndSound(bool spinCostsCoin) {
  const auto& s = GameWrapper::statics;
  if (s.EnableProgressAreaStatic) SkipMissing("the progress area", [] { ProgressArea::IncreaseCounter(); });
  if (s.EnablePowerUpBarStatic && spinCostsCoin)
    SkipMissing("the power-up bar", [] { PowerUpBar::IncreaseProgressBarCount(); });
  if (s.EnablePowerUpBarStatic2 && spinCostsCoin)
    SkipMissing("the second power-up bar", [] { PowerUpBar2::IncreaseCounter(); });
  if (!VolumeButton::VolumeOn()) return;
  if (!audioData) audioData = gameObject().GetComponent<AudioSource>();
  if (audioData) {
    audioData->SetVolume(PopupSettings::GetVolumeEffects());
    audioData->Play();
  }
}

void GameBoxBase::ShowExplosion() {
  SetFaceAlpha(0);
  SetAnimationVisible(true);
  PlayAnimation("goExplosion");
}

int GameBoxBase::Draw(float v) const {
  const auto& ranges = listProbabilities;
  if (v < ranges[kItem1Range].Up) return kPrizeLevel1;
  for (int level = kPrizeLevel2; level <= kPrizeLevel4; ++level)
    if (ranges[kItem1Range + level - kPrizeLevel1].Contains(v)) return level;
  if (GameWrapper::statics.EnableBombStatic && ranges[kBombRange].Contains(v)) return kBomb;
  const Probabilites& special = ranges[kSpecialRange];
  const float width = special.Up - special.Down;
  const float limit = StatusGold::GetPlayerLevel() >= kFullSpecialRangeLevel ? special.Up : special.Up + 3 * width;
  if (v >= special.Down && v < limit) return kSpecialItemLevel;
  return kNoPrize;
}

void GameBoxBase::ApplyOutcome(int outcome) {
  using MissionType = MissionPopupWrapper::MissionType;
  const SpriteRef* faces[] = {&item1, &item2, &item3, &item4};
  if (outcome >= kPrizeLevel1 && outcome <= kPrizeLevel4) {
    SetState(State::OpenedPrize);
    SetFace(*faces[outcome - kPrizeLevel1]);
    prizeLevel = outcome;
    MissionPopupWrapper::ProcessCounter(1, MissionType::WinRounds);
  } else if (outcome == kSpecialItemLevel) {
    SetState(State::OpenedPrize);
    SetFace(itemSpecial);
    prizeLevel = kSpecialItemLevel;
    MissionPopupWrapper::ProcessCounter(1, MissionType::CollectSpecialItem);
  } else if (outcome == kBomb) {
    SetState(State::OpenedBomb);
    SetFace(itemBomb);
    prizeLevel = kNoPrize;
  } else {
    SetState(State::OpenedNoPrize);
    prizeLevel = kNoPrize;
    dateChangeState = Time::Now().AddSeconds(kExplosionSeconds);
  }
}

// No coins are needed or taken to set off a bomb.
void GameBoxBase::SetOffBomb() {
  SetState(State::ResetState);
  dateChangeState = Time::Now().AddSeconds(kExplosionSeconds);
  ShowExplosion();
  bombRotationEuler = {};
  SetFaceRotation({});
  GameWrapper::ActivateBomb(boxId);
}

}  // namespace pelloran
