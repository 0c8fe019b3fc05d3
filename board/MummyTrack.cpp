// The mummy track of the boards that enable it: openings without a win walk the
// mummy on; at its tenth step it attacks and takes the first open prize.
#include "board/GameBoxBase.h"
#include "board/GameWrapper.h"
#include "board/Mummy.h"

namespace pelloran {

namespace {
constexpr int kStepsBeforeAttack = 9;
constexpr double kAttackSeconds = 0.7;
constexpr double kWalkSeconds = 1.0;

bool Due() { return GameWrapper::statics.mummyDateTime < Time::Now(); }

// The open prize with the lowest id closes, and its prize is lost.
void TakeFirstOpenPrize() {
  const int count = GameWrapper::RegisteredBoxCount();
  for (int id = 0; id < count; ++id) {
    GameBoxBase* box = GameWrapper::Box(id);
    if (box && box->state == GameBoxBase::State::OpenedPrize) {
      box->ResetState();
      return;
    }
  }
}
}  // namespace

void GameWrapper::IncreaseMummyProgress() {
  if (statics.mummyState == MummyState::Attack) return;
  statics.mummyProgressCount += 1;
  if (statics.mummyProgressCount > kStepsBeforeAttack) {
    Mummy::AnimateAttack();
    statics.mummyState = MummyState::Attack;
    statics.mummyDateTime = Time::Now().AddSeconds(kAttackSeconds);
    ShowMummyProgress();
  } else {
    ShowMummyProgress();
    Mummy::AnimateWalk();
    statics.mummyState = MummyState::Walking;
    statics.mummyDateTime = Time::Now().AddSeconds(kWalkSeconds);
  }
}

void GameWrapper::ResetMummyProgress() {
  statics.mummyProgressCount = 0;
  ShowMummyProgress();
}

void GameWrapper::ShowMummyProgress() {
  if (statics.mummyProgressSliderStatic)
    statics.mummyProgressSliderStatic->SetValue(static_cast<float>(statics.mummyProgressCount));
}

void GameWrapper::MummyStep() {
  if (statics.mummyState == MummyState::Walking && Due()) {
    Mummy::AnimateIdle();
    statics.mummyState = MummyState::Idle;
  }
  if (statics.mummyState == MummyState::Attack && Due()) {
    TakeFirstOpenPrize();
    Mummy::AnimateIdle();
    statics.mummyState = MummyState::Idle;
    ResetMummyProgress();
  }
  if (statics.mummyState == MummyState::Reset && Due()) {
    Mummy::AnimateIdle();
    statics.mummyState = MummyState::Idle;
    ResetMummyProgress();
  }
}

}  // namespace pelloran
