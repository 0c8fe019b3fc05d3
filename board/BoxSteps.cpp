// The box's timed states, checked every frame in a fixed order, and its closing.
#include "board/BoardConstants.h"
#include "board/GameBoxBase.h"
#include "board/SkipMissing.h"
#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace pelloran {

namespace {
constexpr double kWinFaceSeconds = 1.0;
constexpr double kCoinAnimationSeconds = 2.0;
constexpr double kSpecialItemFaceSeconds = 5.0;
constexpr double kWinStartSeconds = 0.7;
// A waiting bomb rocks during the first 0.45 s of every fifth second of the clock.
constexpr int kRockEverySeconds = 5;
}  // namespace

void GameBoxBase::Update(float frameSeconds) {
  // A closed box waits for a tap or an opening by something else, both of which change its state.
  if (AtRest()) {
    Sleep();
    return;
  }
  if (state == State::Init && Due()) {
    RegisterWhenDue();
    return;
  }
  if (state == State::OpenedNoPrize && Due()) ResetState();
  if (state == State::OpenedPrize && Due()) ShowFace();
  if (state == State::OpenedBomb && Due()) {
    ShowFace();
    SetState(State::OpenedBombWaiting);
  }
  if (state == State::OpenedBombWaiting) BombWaitingStep(frameSeconds);
  if (state == State::CoinAnimationPhase0 && Due()) {
    ShowFace();
    dateChangeState = Time::Now().AddSeconds(kWinFaceSeconds);
    SetState(State::CoinAnimationPhase1);
  }
  if (state == State::CoinAnimationPhase1 && Due()) TrigerCoinAnimation();
  if (state == State::ResetWithDelay && Due()) {
    ShowFace();
    dateChangeState = Time::Now().AddSeconds(kSpecialItemFaceSeconds);
    SetState(State::ResetState);
  }
  if (state == State::ResetState && Due()) ResetState();
}

uint64_t& GameBoxBase::StateChangeCount() {
  static uint64_t count = 0;
  return count;
}

void GameBoxBase::SetState(State next) {
  state = next;
  ++StateChangeCount();
  Wake();
  for (const Ref<Component>& watcher : stateWatchers_)
    if (Component* c = watcher.get()) c->Wake();
}

void GameBoxBase::WatchState(Component& watcher) { stateWatchers_.emplace_back(&watcher); }

void GameBoxBase::ResetState() {
  SetState(State::Unopened);
  prizeLevel = kNoPrize;
  SetFace(boxClosed);
  SetFaceAlpha(1);
  SetAnimationVisible(false);
}

void GameBoxBase::CheckIfWinNeeded(int level) {
  if (state != State::OpenedPrize || prizeLevel != level) return;
  dateChangeState = Time::Now().AddSeconds(kWinStartSeconds);
  SetState(prizeLevel == kSpecialItemLevel ? State::ResetWithDelay : State::CoinAnimationPhase0);
}

void GameBoxBase::TrigerCoinAnimation() {
  SetFaceAlpha(0);
  if (prizeLevel == kPrizeLevel1)
    PlayAnimation("goCopperCoin");
  else if (prizeLevel == kPrizeLevel2)
    PlayAnimation("goSilverCoin");
  else if (prizeLevel >= kPrizeLevel3)
    PlayAnimation("goGoldCoin");
  SetAnimationVisible(true);
  dateChangeState = Time::Now().AddSeconds(kCoinAnimationSeconds);
  SetState(State::ResetState);
}

// The explosion or coin animation ends: the face shows again.
void GameBoxBase::ShowFace() {
  SetFaceAlpha(1);
  SetAnimationVisible(false);
}

// The face and the animation of a box that lacks them are skipped: its states go on.
void GameBoxBase::SetFace(const SpriteRef& sprite) {
  SkipMissing("a box face", [&] { image->sprite = sprite; });
}

void GameBoxBase::SetFaceAlpha(float alpha) {
  SkipMissing("a box face", [&] { image->color.a = alpha; });
}

void GameBoxBase::SetAnimationVisible(bool visible) {
  SkipMissing("a box animation", [&] { animationSpriteRenderer->SetEnabled(visible); });
}

void GameBoxBase::PlayAnimation(const char* trigger) {
  SkipMissing("a box animation", [&] { animator->SetTrigger(trigger); });
}

void GameBoxBase::BombWaitingStep(float frameSeconds) {
  const DateTime now = Time::Now();
  if (now.Second() % kRockEverySeconds != 0) return;
  const int ms = now.Millisecond();
  if (ms < 150)
    bombRotationEuler = bombRotationEuler + Vec3{0, 0, -30 * frameSeconds};
  else if (ms < 300)
    bombRotationEuler = bombRotationEuler + Vec3{0, 0, 60 * frameSeconds};
  else if (ms < 450)
    bombRotationEuler = bombRotationEuler + Vec3{0, 0, -30 * frameSeconds};
  else
    bombRotationEuler = {};
  SetFaceRotation(bombRotationEuler);
}

void GameBoxBase::SetFaceRotation(Vec3 euler) { gameObject().rect.localEulerAngles = euler; }

}  // namespace pelloran
