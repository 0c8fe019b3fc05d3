/*
 * Keeps the bar's count and firing deadline in class-wide statics, so callers can step it without
 * holding the component. Start copies the scene fields there before it sizes and draws the slider.
 * A step that finds the bar full arms a deadline, and the per-frame poll later empties the bar and
 * hands over to Pirate.
 */
#include "boosters/PowerUpBar2.h"

#include "board/Pirate.h"
#include "platform/core/ClassState.h"
#include "platform/core/CopiedFields.h"

namespace pelloran {

namespace {
#define COPIED(field, copy) PELLORAN_COPIED_FIELD(PowerUpBar2, field, copy, Start)
constexpr CopiedFieldTable kFields(COPIED(slider, sliderStatic), COPIED(powerUpActivate, powerUpActivateStatic),
                                   COPIED(powerUpReduce, powerUpReduceStatic));
#undef COPIED
}  // namespace

void PowerUpBar2::Statics::Visit(FieldVisitor& v) {
  kFields.VisitCopies(v, *this);
  v.Field("powerUpCount", powerUpCount);
  v.Field("activatePowerUp", activatePowerUp);
  v.Field("delay", delay);
}

void PowerUpBar2::VisitFields(FieldVisitor& v) {
  kFields.VisitFields(v, *this);
  v.Observe("powerUpCount", statics.powerUpCount);
  v.Observe("activatePowerUp", statics.activatePowerUp);
}

void PowerUpBar2::Start() {
  kFields.Copy(*this, statics, CopyWhen::Start);
  if (statics.sliderStatic) statics.sliderStatic->maxValue = static_cast<float>(powerUpActivate);
  statics.powerUpCount = 0;
  DisplayProgress();
}

// The cast drops any fraction of the slider's float maximum.
int PowerUpBar2::Maximum() {
  return statics.sliderStatic ? static_cast<int>(statics.sliderStatic->maxValue) : statics.powerUpActivateStatic;
}

void PowerUpBar2::IncreaseCounter() {
  // The count stops at the maximum, so with 20 a further step stays at 20 but still passes the
  // check below and moves the deadline on.
  if (Maximum() > statics.powerUpCount) ++statics.powerUpCount;
  DisplayProgress();
  if (statics.powerUpCount >= Maximum()) {
    statics.activatePowerUp = true;
    statics.delay = Time::Now().AddSeconds(kFireDelaySeconds);
  }
}

void PowerUpBar2::DecreaseCounter() {
  // A reduction leaves an armed firing in place: 20 less 3 gives 17, and the bar still fires when
  // due.
  statics.powerUpCount -= statics.powerUpReduceStatic;
  DisplayProgress();
}

void PowerUpBar2::DisplayProgress() {
  if (statics.sliderStatic) statics.sliderStatic->SetValueWithoutNotify(static_cast<float>(statics.powerUpCount));
}

void PowerUpBar2::FirePowerUpWhenDue() {
  if (!statics.activatePowerUp || !(statics.delay < Time::Now())) return;
  // Cleared before the leaps start, so the next frame's poll does not fire again.
  statics.activatePowerUp = false;
  statics.powerUpCount = 0;
  DisplayProgress();
  Pirate::AnimatePowerUp2();
}

PELLORAN_REGISTER_COMPONENT(PowerUpBar2)
PELLORAN_CLASS_STATE(PowerUpBar2)

}  // namespace pelloran
