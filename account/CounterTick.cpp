/*
 * Compares the coin counter with its value one fixed step earlier and plays a clip when it rose
 * towards a target that was already higher.
 */
#include "account/CounterTick.h"

#include "account/StatusGold.h"
#include "settings/EffectSound.h"

namespace pelloran {

void CounterTick::VisitFields(FieldVisitor& v) {
  v.Field("intervalSeconds", intervalSeconds);
  v.Observe("sinceTick", sinceTick_);
}

void CounterTick::OnEnable() {
  Remember();
  // A full interval counts as elapsed, so the first rise after enabling ticks at once.
  sinceTick_ = intervalSeconds;
}

void CounterTick::FixedUpdate(float stepSeconds) {
  // Must run before Remember() overwrites both values: a load from 0/0 to 30000/30000 finds
  // target_ equal to shown_ and stays silent.
  const bool countedUp = target_ > shown_ && StatusGold::statics.coinCount > shown_;
  Remember();
  sinceTick_ += stepSeconds;
  if (!countedUp || sinceTick_ < intervalSeconds) return;
  sinceTick_ = 0;
  PlayEffectClip(gameObject(), "coin_tick");
}

void CounterTick::Remember() {
  shown_ = StatusGold::statics.coinCount;
  target_ = StatusGold::statics.coinTargetCount;
}

PELLORAN_REGISTER_COMPONENT(CounterTick)

}  // namespace pelloran
