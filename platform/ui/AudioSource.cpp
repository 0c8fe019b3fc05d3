/*
 * Plays one sound at a time through the current AudioBackend and holds it as a voice, where 0
 * means none. Play stops the earlier voice before it starts another and records the start as a
 * platform event. A volume change reaches the current voice and is kept for later plays.
 */
#include "platform/ui/AudioSource.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/Synth.h"
#include "platform/core/ClassState.h"
#include "platform/core/Events.h"
#include "platform/core/GameObject.h"

namespace pelloran {

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_) AudioBackend::Current().SetVolume(voice_, volume_);
}

void AudioSource::Play() {
  Stop();
  voice_ = AudioBackend::Current().Play(clip, volume_, loop);
  ++playCount_;
  ++statics.playsStarted;
  PlatformEvents::Record({{"type", "sound"}, {"object", gameObject().Path()}, {"clip", clip}, {"volume", volume_}});
}

void AudioSource::Stop() {
  if (!voice_) return;
  AudioBackend::Current().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ && AudioBackend::Current().IsPlaying(voice_); }

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::VisitFields(FieldVisitor& v) {
  v.Field("clip", clip);
  if (v.Reading() && !clip.empty() && !synth::IsKnown(clip))
    throw FieldError("field \"clip\": no sound \"" + clip + "\"");
  v.Field("loop", loop);
  v.Field("playOnAwake", playOnAwake);
  // The field is read into a local so that volume_ stays within 0 to 1: a written 1.7 is stored as
  // 1.
  float initial = volume_;
  v.Field("volume", initial);
  if (v.Reading()) volume_ = std::clamp(initial, 0.0f, 1.0f);
  v.Observe("isPlaying", isPlaying());
  v.Observe("playCount", playCount_);
  v.Observe("enabled", enabled());
}

PELLORAN_REGISTER_COMPONENT(AudioSource)
PELLORAN_CLASS_STATE(AudioSource)

}  // namespace pelloran
