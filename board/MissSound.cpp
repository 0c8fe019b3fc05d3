/*
 * Times how long the watched box stands opened without a prize and plays one clip after the wait;
 * any other state clears the timer and the flag for the next opening.
 */
#include "board/MissSound.h"

#include "platform/core/GameObject.h"
#include "settings/EffectSound.h"

namespace pelloran {

void MissSound::VisitFields(FieldVisitor& v) {
  v.Field("box", box);
  v.Field("afterSeconds", afterSeconds);
  v.Observe("emptyFor", emptyFor_);
  v.Observe("played", played_);
}

void MissSound::Awake() {
  if (!box) box = gameObject().GetComponent<GameBoxBase>();
}

void MissSound::FixedUpdate(float stepSeconds) {
  if (!box || box->state != GameBoxBase::State::OpenedNoPrize) {
    emptyFor_ = 0;
    played_ = false;
    return;
  }
  // Steps of 0.125 s with the default 0.3 play the clip on the third step, at 0.375.
  emptyFor_ += stepSeconds;
  if (played_ || emptyFor_ < afterSeconds) return;
  played_ = true;
  PlayEffectClip(gameObject(), "miss");
}

PELLORAN_REGISTER_COMPONENT(MissSound)

}  // namespace pelloran
