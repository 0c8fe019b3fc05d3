/*
 * Counts steps on a progress bar and starts the first power-up when a full bar gets one more.
 * Start copies the scene's fields into class statics, on which the static methods work, so it has
 * to run before the bar can be drawn. ActivatePowerUp arms the head's pulse, and each PulseHead
 * call advances it by one step.
 */
#include "boosters/PowerUpBar.h"

#include "board/Pirate.h"
#include "platform/core/ClassState.h"
#include "platform/core/CopiedFields.h"
#include "platform/core/GameObject.h"

namespace pelloran {

namespace {
constexpr float kHeadStep = 0.17f;
constexpr float kHeadPeak = 1.5f;

#define COPIED(field, copy) PELLORAN_COPIED_FIELD(PowerUpBar, field, copy, Start)
// One list pairs the scene fields with their static copies and serves the copying in Start as well
// as both visits.
constexpr CopiedFieldTable kFields(COPIED(progressBar, progressBarStatic),
                                   COPIED(progressBarTrashold, progressBarTrasholdStatic),
                                   COPIED(powerUpHead, powerUpHeadStatic));
#undef COPIED

void SetHeadScale(float scale) {
  if (auto& head = PowerUpBar::statics.powerUpHeadStatic) head->gameObject().rect.localScale = {scale, scale, scale};
}
}  // namespace

void PowerUpBar::Statics::Visit(FieldVisitor& v) {
  kFields.VisitCopies(v, *this);
  v.Field("progressBarCount", progressBarCount);
  v.Field("animateHead", animateHead);
  v.Field("animateHeadPhaseTwo", animateHeadPhaseTwo);
  v.Field("animateHeadScale", animateHeadScale);
}

void PowerUpBar::VisitFields(FieldVisitor& v) {
  kFields.VisitFields(v, *this);
  v.Observe("progressBarCount", statics.progressBarCount);
  v.Observe("animateHead", statics.animateHead);
}

void PowerUpBar::Start() {
  kFields.Copy(*this, statics, CopyWhen::Start);
  statics.progressBarCount = 0;
  DisplayProgressBar();
  statics.animateHead = false;
}

// With a threshold of 10, ten calls fill the bar; the eleventh empties it and starts the power-up.
void PowerUpBar::IncreaseProgressBarCount() {
  if (statics.progressBarCount < statics.progressBarTrasholdStatic) {
    ++statics.progressBarCount;
  } else {
    statics.progressBarCount = 0;
    ActivatePowerUp();
  }
  DisplayProgressBar();
}

void PowerUpBar::DisplayProgressBar() {
  if (!statics.progressBarStatic) return;
  const int threshold = statics.progressBarTrasholdStatic;
  // A count of 3 with a threshold of 10 gives 0.3 of kFullWidth; a threshold of 0 gives width 0
  // instead of a division by zero.
  const float width =
      threshold > 0 ? static_cast<float>(statics.progressBarCount) / static_cast<float>(threshold) * kFullWidth : 0.0f;
  statics.progressBarStatic->rect.sizeDelta = {width, kFillHeight};
}

void PowerUpBar::ActivatePowerUp() {
  Pirate::AnimatePowerUp();
  // Scale and phase start over, so a second power-up during a pulse restarts it.
  statics.animateHeadScale = 1;
  statics.animateHead = true;
  statics.animateHeadPhaseTwo = false;
}

// From 1 the head grows to 1.17, 1.34 and 1.51; the fourth step switches phase and shrinks it to
// 1.34, and the pulse ends once it is back at 1 or below. The phase flag then stays set until
// ActivatePowerUp clears it.
void PowerUpBar::PulseHead() {
  auto& s = statics;
  if (!s.animateHead) return;
  if (!s.animateHeadPhaseTwo && s.animateHeadScale < kHeadPeak)
    s.animateHeadScale += kHeadStep;
  else
    s.animateHeadPhaseTwo = true;
  if (s.animateHeadPhaseTwo) s.animateHeadScale -= kHeadStep;
  if (s.animateHeadScale <= 1) {
    s.animateHead = false;
    SetHeadScale(1);
  } else {
    SetHeadScale(s.animateHeadScale);
  }
}

PELLORAN_REGISTER_COMPONENT(PowerUpBar)
PELLORAN_CLASS_STATE(PowerUpBar)

}  // namespace pelloran
