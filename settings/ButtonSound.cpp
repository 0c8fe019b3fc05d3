/*
 * Notes the count of started sounds before each tap and compares it afterwards; an equal count
 * after a handled tap means nothing else sounded, so the tick plays.
 */
#include "settings/ButtonSound.h"

#include "platform/core/Engine.h"
#include "settings/EffectSound.h"

namespace pelloran {

void ButtonSound::VisitFields(FieldVisitor& v) { v.Field("sound", sound); }

void ButtonSound::Awake() {
  if (!sound) sound = gameObject().GetComponent<AudioSource>();
  watch_ = Engine::Get().WatchTaps({[this](GameObject&) { playsBefore_ = AudioSource::statics.playsStarted; },
                                    [this](GameObject&, bool handled) { After(handled); }});
}

// The callbacks hold this object, so they must go before it does.
void ButtonSound::OnDestroy() { Engine::Get().UnwatchTaps(watch_); }

void ButtonSound::After(bool handled) {
  if (!handled || !IsActiveAndEnabled() || AudioSource::statics.playsStarted != playsBefore_) return;
  PlayEffect(sound.get());
}

PELLORAN_REGISTER_COMPONENT(ButtonSound)

}  // namespace pelloran
